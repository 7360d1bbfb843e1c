#pragma once

// Coded record lines: a decimal code, then values each after a separator. Lines written to a
// stream separate values with "|" and end in CR LF; lines appended to a string list separate
// them with "@". Long value lists continue on further lines that repeat the code.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CKyStream;

// The value with `decimals` digits after the point, rounded as the C runtime's fixed-point
// conversion rounds; a value that would show no digit gets up to three decimals. 12.5 with 2
// gives "12.50", 0.05 with 2 "0.05", -3 with 0 "-3.". Fewer than 0 decimals count as 0.
std::string FormatDecimal(double value, std::int32_t decimals);

// Lines written to a stream.
void WriteCodedMarker(CKyStream& stream, std::int32_t code);
void WriteCodedInt(CKyStream& stream, std::int32_t code, std::int32_t value);
void WriteCodedLong(CKyStream& stream, std::int32_t code, std::int32_t value);
void WriteCodedDouble(CKyStream& stream, std::int32_t code, double value, std::int32_t decimals);
// Nothing when the text is empty and `writeEmpty` is false.
void WriteCodedString(CKyStream& stream, std::int32_t code, const std::string& text,
                      bool writeEmpty);
// The text in pieces short enough that no line passes 80 characters; nothing for an empty text.
void WriteCodedText(CKyStream& stream, std::int32_t code, const std::string& text, bool writeEmpty);
// The strings as values; empty ones only when `writeEmpty` is true. Nothing when no value is
// left to write.
void WriteCodedStringList(CKyStream& stream, std::int32_t code,
                          const std::vector<std::string>& list, bool writeEmpty);
// The numbers as values; nothing for no numbers.
void WriteCodedIntArray(CKyStream& stream, std::int32_t code, std::span<const std::int32_t> values);
void WriteCodedDoubleArray(CKyStream& stream, std::int32_t code, std::span<const double> values,
                           std::int32_t decimals);

// The same lines appended to a string list.
void WriteCodedMarker(std::vector<std::string>& lines, std::int32_t code);
void WriteCodedInt(std::vector<std::string>& lines, std::int32_t code, std::int32_t value);
void WriteCodedLong(std::vector<std::string>& lines, std::int32_t code, std::int32_t value);
void WriteCodedDouble(std::vector<std::string>& lines, std::int32_t code, double value,
                      std::int32_t decimals);
void WriteCodedString(std::vector<std::string>& lines, std::int32_t code, const std::string& text,
                      bool writeEmpty);
void WriteCodedText(std::vector<std::string>& lines, std::int32_t code, const std::string& text,
                    bool writeEmpty);
void WriteCodedStringList(std::vector<std::string>& lines, std::int32_t code,
                          const std::vector<std::string>& list, bool writeEmpty);

// Readers of the stream's lines. A line is cut at "|", form feed, CR and LF (empty pieces
// dropped); its first piece is the code, the rest are its values. A record ends with a line of
// code 50, which they read and stop at.

// Appends every value of every line of `code` to `list`, up to the end of the record.
void ReadCodedStrings(std::int32_t code, std::vector<std::string>& list, CKyStream& stream);
// The first value of the first line of `code` that has one, as a number; false when the record
// or the stream ends first.
bool ReadCodedInt(CKyStream& stream, std::int32_t code, std::int32_t& value);
