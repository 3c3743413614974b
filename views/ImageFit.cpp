/*
 * Fits by height first and falls back to width when that comes out too wide.
 */
#include "views/ImageFit.h"

ImagePlacement FitImage(int areaWidth, int areaHeight, int imageWidth, int imageHeight, float aspect)
{
    if (areaWidth <= 0 || areaHeight <= 0 || imageWidth <= 0 || imageHeight <= 0 || aspect <= 0.0f)
        return {};
    if (areaWidth < imageWidth || areaHeight < imageHeight) {
        // For a 400 by 300 area, aspect 1 gives 300, centred at x 50; aspect 2 gives 600, too
        // wide, so the width decides.
        const int a = static_cast<int>(static_cast<float>(areaHeight) * aspect);
        if (a < areaWidth)
            return {(areaWidth - a) / 2, 0, a, areaHeight};
        const int b = static_cast<int>(static_cast<float>(areaWidth) / aspect);
        return {0, (areaHeight - b) / 2, areaWidth, b};
    }
    return {(areaWidth - imageWidth) / 2, (areaHeight - imageHeight) / 2, imageWidth, imageHeight};
}
