#pragma once

// The version Olvex reports of itself.
inline constexpr char OV_PRODUCT_VERSION[] = "17.0.0.10";
