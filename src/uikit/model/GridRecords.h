#pragma once

// The record grid's content: column definitions (CColumn), cell values held as text with their
// type (CField) and records, each an ordered row of fields (CGridRecord).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/DrawTypes.h"

namespace uikit {

class CGridModel;

// The type of a column's values and of a field.
enum GridFieldType : std::uint16_t { kGridText = 0, kGridInteger = 1, kGridDouble = 2 };

// Alignment of a title or of cell texts.
enum GridAlign : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

inline constexpr COLORREF kGridWhite = RGB(255, 255, 255);

// The check that the in-place edit runs after every change of its text: true accepts the
// text, false undoes the change.
using GridValidateFn =
    std::function<bool(CGridModel& grid, const std::string& text, int column, int row)>;

// How a column is described.
struct GridColumnDesc {
    std::string title;
    GridFieldType type = kGridText;
    int headerAlign = kAlignLeft;
    int cellAlign = kAlignLeft;
    std::uint16_t width = 0;
    std::int64_t background = -1;  // a COLORREF, or -1 to keep the default white
};

// One column: title, width, value type, alignments, background, fixed and read-only state.
class CColumn {
public:
    explicit CColumn(const GridColumnDesc& desc, GridValidateFn fn = {});

    void SetDesc(const GridColumnDesc& desc);
    const std::string& GetTitle() const { return title_; }
    GridFieldType GetType() const { return type_; }
    std::uint16_t GetWidth() const { return width_; }
    void SetWidth(std::uint16_t width) { width_ = width; }
    int GetHeaderAlignment() const { return headerAlign_; }
    int GetAlignment() const { return cellAlign_; }
    bool IsFixed() const { return fixed_; }
    bool IsReadOnly() const { return readOnly_; }
    // Stores the background and returns the previous one.
    COLORREF SetBackColor(COLORREF color);
    // The background as stored (a fixed column shows the grid's face colour instead).
    COLORREF GetStoredBackColor() const { return back_; }
    const GridValidateFn& GetValidate() const { return validate_; }

private:
    friend class CGridModel;  // fixing asks the grid's other columns
    std::string title_;
    GridFieldType type_ = kGridText;
    std::uint16_t width_ = 0;
    COLORREF back_ = kGridWhite;
    COLORREF savedBack_ = kGridWhite;
    bool fixed_ = false;
    bool readOnly_ = false;
    int headerAlign_ = kAlignLeft;
    int cellAlign_ = kAlignLeft;
    GridValidateFn validate_;
};

// One cell value, kept as the text shown, with its type.
class CField {
public:
    explicit CField(std::string text) : text_(std::move(text)), type_(kGridText) {}
    explicit CField(int value);
    // "%f" of the value for a precision of -1, otherwise "%.*f", in the C convention whatever
    // the user's locale.
    CField(double value, int precision);
    explicit CField(GridFieldType type) : type_(type) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    GridFieldType GetType() const { return type_; }
    void SetType(GridFieldType type) { type_ = type; }

private:
    std::string text_;
    GridFieldType type_;
};

// One record: its fields in column order; it may hold fewer or more fields than columns.
class CGridRecord {
public:
    void AddField(std::string text) { fields_.emplace_back(std::move(text)); }
    void AddIntField(int value) { fields_.emplace_back(value); }
    void AddEmptyField(GridFieldType type) { fields_.emplace_back(type); }

    int GetFieldCount() const { return static_cast<int>(fields_.size()); }
    // The field's text, or nothing for an index outside the fields.
    std::optional<std::string> GetFieldText(int index) const;
    CField* GetField(int index);
    const CField* GetField(int index) const;

private:
    std::vector<CField> fields_;
};

// Conversions of typed text as the grid makes them: a 32-bit integer or a double in the
// classic locale, with leading and trailing blanks allowed; an empty text is not a number.
std::optional<std::int32_t> ParseGridInteger(const std::string& text);
std::optional<double> ParseGridDouble(const std::string& text);
// The text a value of the type is stored as: integers without leading zeros or blanks, doubles
// in their shortest form; a text that does not convert is returned unchanged.
std::string NormalizeGridText(GridFieldType type, const std::string& text);

}  // namespace uikit
