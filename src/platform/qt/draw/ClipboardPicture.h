#pragma once

// Pictures for the clipboard: a drawing made through the drawing interface, offered as SVG
// ("image/svg+xml") and as a PNG image ("image/png"), which programs on Linux paste.

#include <QMimeData>
#include <functional>
#include <memory>

#include "platform/draw/DeviceContext.h"

namespace platform {

// Draws the picture in device pixels of a width × height area, on a context in MM_TEXT.
using PictureDrawing = std::function<void(DeviceContext& dc)>;

// The picture in both forms; the PNG has a white background.
std::unique_ptr<QMimeData> MakePictureMimeData(int width, int height, const PictureDrawing& draw);
// Puts the picture on the clipboard. False when there is no clipboard.
bool CopyPictureToClipboard(int width, int height, const PictureDrawing& draw);

}  // namespace platform
