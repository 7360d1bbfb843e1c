#pragma once

// The program's text encoding, Windows-1252: the character of each byte and the byte of each
// character, and the crossing from the names the file system gives (UTF-8 bytes) into the
// program's text and back. A name from the file system becomes text through TextOfFileName
// where it is shown or written into a message; the path the program opens the file by stays the
// file system's bytes. Text the user typed becomes a file's name through FileNameOfText.

#include <string>
#include <string_view>

namespace platform {

// What stands for a character the program's text cannot hold.
inline constexpr char kNoAnsiByte = '?';

// The character of a byte of the program's text; the five bytes Windows-1252 leaves undefined
// stand for the control characters of the same number.
char32_t CharacterOfAnsiByte(unsigned char byte);
// The byte of a character; kNoAnsiByte for one the program's text cannot hold.
char ByteOfCharacter(char32_t character);

// A name or path from the file system (UTF-8) as the program's text. A letter written as its
// base letter and combining marks reads as the letter written whole ("e" and U+0301 as "\xE9",
// platform/AnsiComposition.h): both spellings of a name are one text. Each character the text
// cannot hold (a mark that makes no character of it with its letter among them), and each byte
// that is no part of a UTF-8 character, becomes one kNoAnsiByte.
std::string TextOfFileName(std::string_view name);
// The program's text as a file name (UTF-8); every byte has its character, written whole (an
// accented letter precomposed).
std::string FileNameOfText(std::string_view text);

// The name of the file at the end of the path, without its folder (the whole path when it has
// none), as the program's text: how a message, a title or a read names a file.
std::string TitleOfPath(std::string_view path);

}  // namespace platform
