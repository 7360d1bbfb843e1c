#pragma once

// The viewer's fonts, one holder a face and one point holder a size and style under it. A point
// holder measures its font once (height, ascent, leadings) and the advance of each character
// the first time it is asked, so that laying out a ribbon costs no repeated measuring.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/DeviceContext.h"

namespace SequenceViewer {

class CFontHolder;

// Measures of one font in pixels.
struct FontMeasures {
    int height = 0;
    int ascent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
};

class CFontPointHolder {
public:
    CFontPointHolder(const CFontHolder& holder, int size, int style);

    int Size() const { return size_; }
    int Style() const { return style_; }
    // The font: -size pixels high, heavy when bold, italic when asked; the underline is drawn
    // by the lanes.
    const platform::LogFont& Font() const { return font_; }
    // The font's measures, taken on the context the first time.
    const FontMeasures& Measure(platform::DeviceContext& dc);
    // The advance of a character, measured on the context the first time.
    int CharWidth(platform::DeviceContext& dc, unsigned char c);

private:
    static constexpr int kUnmeasured = -1;

    int size_;
    int style_;
    platform::LogFont font_;
    bool measured_ = false;
    FontMeasures measures_;
    std::array<int, 256> widths_;
};

class CFontHolder {
public:
    CFontHolder(std::string face, int index) : face_(std::move(face)), index_(index) {}

    const std::string& Face() const { return face_; }
    int Index() const { return index_; }
    // The point holder of the size and style, made when missing.
    CFontPointHolder& GetPointHolder(int size, int style);

private:
    std::string face_;
    int index_;
    std::vector<std::unique_ptr<CFontPointHolder>> points_;
};

class CFontCache {
public:
    // The point holder of the face (ignoring case), size and style, made when missing.
    CFontPointHolder& GetFont(const std::string& face, int size, int style);
    // The holder of the face, ignoring case; null when none.
    CFontHolder* FindHolder(const std::string& face) const;

private:
    std::vector<std::unique_ptr<CFontHolder>> holders_;
    int nextIndex_ = 0;
};

}  // namespace SequenceViewer
