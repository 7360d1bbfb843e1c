#pragma once

// ZTR copies of real reads, written by the trace library at run time, and the chunks of such a
// file found in its bytes, for tests that damage a chunk at a chosen place.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace trace_test {

// How the library stores the chunks: as they are, or compressed as it writes ZTR by default.
enum class ZtrChunkCoding { raw, compressed };

// Writes the read of the trace file as the library writes it in ZTR; the bytes written, empty
// (with a test failure) when the trace cannot be read or the file cannot be written.
std::string WriteZtrOf(const std::string& trace, const std::filesystem::path& path,
                       ZtrChunkCoding coding);

// One chunk of a ZTR file: its type, where it starts, where its data length and its data stand.
struct ZtrChunk {
    std::string type;
    std::size_t at;
    std::size_t dataLengthAt;
    std::size_t dataAt;
    std::uint32_t dataLength;
};

// The chunks of the file's bytes, in order, up to the first that runs past the end.
std::vector<ZtrChunk> ZtrChunks(const std::string& bytes);

// Whether the chunk's data is compressed, with room for damage in its compressed bytes.
bool IsCompressedZtrChunk(const std::string& bytes, const ZtrChunk& chunk);

// Damage to a compressed chunk that leaves it undecodable: bytes in the middle of its compressed
// data overwritten, or the length of the data they make stated as half of it.
enum class ZtrDamage { compressedBytes, statedLength };

// The bytes with the compressed chunk damaged so.
std::string DamageZtrChunk(std::string bytes, const ZtrChunk& chunk, ZtrDamage damage);

// The bytes with the compressed chunk's data cut short inside valid compressed data: the first
// `kept` bytes of what it decompresses to, compressed anew, with the chunk stating the length
// it stated before (`keepStatedLength`) or the `kept` bytes' own. Such a chunk decompresses
// without an error.
std::string ShortenZtrChunk(const std::string& bytes, const ZtrChunk& chunk, std::size_t kept,
                            bool keepStatedLength);

// The bytes of a ZTR copy written with its chunks as they are, its bases placed anew: base i at
// sample `first` + `spacing` × i (the file holds 32-bit positions).
std::string PlaceZtrBases(std::string bytes, std::uint32_t first, std::uint32_t spacing);

// The bytes with the compressed chunk's data made anew around its inner run-length layer, which
// declares `more` bytes more than its runs make (fewer, for a negative count); the zlib layer
// around it makes exactly what it declares. Empty (with a test failure) for a chunk without such
// a layer.
std::string RedeclareZtrRunLength(const std::string& bytes, const ZtrChunk& chunk,
                                  std::int32_t more);

}  // namespace trace_test
