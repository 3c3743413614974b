#pragma once

// Where a picture is drawn in a paint area: shrunk to fit with its
// proportions kept when it is larger than the area, centred at its own size
// otherwise. Integer arithmetic, halves cut toward zero.

struct ImagePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const ImagePlacement& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// `aspect` is the picture's width divided by its height. An empty area or
// picture gives an empty placement: nothing is drawn.
ImagePlacement FitImage(int areaWidth, int areaHeight, int imageWidth, int imageHeight, float aspect);
