// The program's drawings (gui/images/*.svg, made by make_images.py) as the build renders them
// into PNG files of the images resource, so that the program draws no SVG itself and starts
// without Qt's SVG support: gui/images/RenderImages.cpp writes them, gui/Images.cpp reads them.
// Names in the resource ":/images/":
//   a bitmap         NAME.png at its own size, NAME@2x.png at twice that;
//   an icon          NAME-SIZE.png, square, at each size of IconSizes;
//   the toolbar      toolbar-HEIGHT.png, its strip of cells at each height of ToolbarHeights.
#pragma once

namespace kvalitor::images::drawings {

struct Bitmap {
    const char* name;
    int width;
    int height;
};

inline constexpr int DigitWidth = 28;
inline constexpr int DigitHeight = 33;

inline constexpr Bitmap Bitmaps[] = {
    {"digit0", DigitWidth, DigitHeight},
    {"digit1", DigitWidth, DigitHeight},
    {"digit2", DigitWidth, DigitHeight},
    {"digit3", DigitWidth, DigitHeight},
    {"digit4", DigitWidth, DigitHeight},
    {"digit5", DigitWidth, DigitHeight},
    {"digit6", DigitWidth, DigitHeight},
    {"digit7", DigitWidth, DigitHeight},
    {"digit8", DigitWidth, DigitHeight},
    {"digit9", DigitWidth, DigitHeight},
    {"digit_blank", DigitWidth, DigitHeight},
    {"toolbar", 256, 32},
    {"password", 48, 48},
    {"number_decoration", 84, 20},
    {"no_picture", 32, 20},
    {"has_picture", 32, 20},
};

inline constexpr const char* Icons[] = {"app_icon", "icon_indefinite", "icon_remembered_answered",
                                        "icon_answered", "icon_remembered"};
// In device pixels: the sizes a menu, a list, a dialog and a window's title ask for, at single
// and double density.
inline constexpr int IconSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};

// The toolbar strip holds this many square cells side by side.
inline constexpr int ToolbarCells = 8;
inline constexpr int ToolbarDrawnSize = 32;
// In device pixels: the sizes of a menu's, a small and a large toolbar's images, at single and
// double density.
inline constexpr int ToolbarHeights[] = {16, 20, 24, 32, 40, 48, 64};

} // namespace kvalitor::images::drawings
