/*
 * Writes a trace out as ZTR bytes, finds the chunks in them and makes altered copies for tests. A
 * test takes bytes from WriteZtrOf, lists them with ZtrChunks, and hands both to one of the
 * altering functions. A ZtrChunk holds offsets into the bytes it was listed from, so once a chunk
 * has been resized the result must be listed again. Problems are raised as non-fatal test
 * failures, and the caller gets back unaltered or empty bytes.
 */
#include "tests/sequencing/traces/ZtrTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include <io_lib/Read.h>
#include <io_lib/ztr.h>
#include <zlib.h>

#include "tests/support/BigEndian.h"
#include "tests/support/FileContents.h"

namespace trace_test {

namespace {

// The magic number and the version.
constexpr std::size_t kZtrHeaderBytes = 10;
// A chunk's type, its metadata length and its data length.
constexpr std::size_t kChunkHeadBytes = 12;
// A compressed chunk's data: its coding, then the length of the data it makes (least
// significant byte first), then the compressed bytes.
constexpr std::size_t kStatedLengthAt = 1;
constexpr std::size_t kCompressedAt = 5;
// The compressed bytes overwritten, and how.
constexpr std::size_t kScribbled = 8;
constexpr char kScribbleMask = 0x5a;

// A raw chunk of base positions: its coding and three bytes of padding, then a 32-bit position
// (most significant byte first) for each base.
constexpr std::size_t kPositionsAt = 4;

// The length a compressed layer (its coding byte first) states for what it makes.
std::uint32_t StatedLength(std::string_view layer) {
    std::uint32_t stated = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast through uint8_t stops a byte of 0x80 or more from being sign-extended over the
        // higher bits. Bytes 10 01 00 00 (hex) give 0x110, or 272.
        stated |= std::uint32_t(std::uint8_t(layer[kStatedLengthAt + i])) << (8 * i);
    }
    return stated;
}

std::uint32_t StatedLength(const std::string& bytes, const ZtrChunk& chunk) {
    return StatedLength(std::string_view(bytes).substr(chunk.dataAt, kCompressedAt));
}

void PutStatedLength(std::string& data, std::uint32_t stated) {
    for (std::size_t i = 0; i < 4; ++i) {
        data[kStatedLengthAt + i] = char(stated >> (8 * i));
    }
}

// What the compressed chunk's zlib layer makes, when it makes exactly what it states.
std::optional<std::string> Decompressed(const std::string& bytes, const ZtrChunk& chunk) {
    const std::uint32_t stated = StatedLength(bytes, chunk);
    // The buffer is exactly the stated size: a layer that makes more fails in uncompress, and one
    // that makes less fails the length comparison.
    std::string made(stated, '\0');
    uLongf madeLength = stated;
    const auto* coded = reinterpret_cast<const Bytef*>(bytes.data() + chunk.dataAt + kCompressedAt);
    if (uncompress(reinterpret_cast<Bytef*>(made.data()), &madeLength, coded,
                   chunk.dataLength - kCompressedAt) != Z_OK ||
        madeLength != stated) {
        return std::nullopt;
    }
    return made;
}

// The bytes with the compressed chunk's data made of `made` compressed anew, stating `stated`
// for what it makes.
std::string Recompressed(const std::string& bytes, const ZtrChunk& chunk, std::string_view made,
                         std::uint32_t stated) {
    std::string recoded(compressBound(made.size()), '\0');
    // Goes in as the room available and comes back as the bytes used, which the resize below trims
    // to.
    uLongf recodedLength = recoded.size();
    if (compress(reinterpret_cast<Bytef*>(recoded.data()), &recodedLength,
                 reinterpret_cast<const Bytef*>(made.data()), made.size()) != Z_OK) {
        ADD_FAILURE() << chunk.type << " was not compressed anew";
        return bytes;
    }
    recoded.resize(recodedLength);
    // Keeps the coding byte; the old stated length copied with it only holds the place for the new
    // one.
    std::string data = bytes.substr(chunk.dataAt, kCompressedAt) + recoded;
    PutStatedLength(data, stated);
    std::string remade = bytes;
    remade.replace(chunk.dataAt, chunk.dataLength, data);
    // The length field lies before the data, so its offset survives the resize. Without the new
    // value, a reader would look for the next chunk in the wrong place.
    test_support::Put32(remade, chunk.dataLengthAt, std::uint32_t(data.size()));
    return remade;
}

bool WriteRead(::Read& read, FILE& file, ZtrChunkCoding coding) {
    if (coding == ZtrChunkCoding::compressed) {
        return fwrite_reading(&file, &read, TT_ZTR) == 0;
    }
    // Writing the ztr_t directly skips the compression that fwrite_reading applies to its chunks.
    ztr_t* ztr = read2ztr(&read);
    const bool written = ztr != nullptr && fwrite_ztr(&file, ztr) == 0;
    delete_ztr(ztr);
    return written;
}

}  // namespace

std::string WriteZtrOf(const std::string& trace, const std::filesystem::path& path,
                       ZtrChunkCoding coding) {
    std::string name = trace;
    ::Read* read = read_reading(name.data(), TT_ANY);
    if (read == nullptr) {
        ADD_FAILURE() << trace;
        return {};
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && WriteRead(*read, *file, coding);
    if (file != nullptr) {
        // Closing flushes what is still buffered, so it has to come before the file is read back.
        std::fclose(file);
    }
    read_deallocate(read);
    if (!written) {
        ADD_FAILURE() << trace << " was not written to " << path;
        return {};
    }
    return test_support::FileContents(path.string());
}

std::vector<ZtrChunk> ZtrChunks(const std::string& bytes) {
    using test_support::Get32;
    std::vector<ZtrChunk> chunks;
    for (std::size_t at = kZtrHeaderBytes; at + kChunkHeadBytes <= bytes.size();) {
        // The metadata sits between its own length and the data length. A first chunk at 10 with
        // no metadata has its data length at 18 and its data at 22; with 100 data bytes the next
        // chunk starts at 122.
        const std::size_t dataLengthAt = at + 8 + Get32(bytes, at + 4);
        if (dataLengthAt + 4 > bytes.size()) {
            break;
        }
        chunks.push_back(
            {bytes.substr(at, 4), at, dataLengthAt, dataLengthAt + 4, Get32(bytes, dataLengthAt)});
        at = chunks.back().dataAt + chunks.back().dataLength;
    }
    return chunks;
}

bool IsCompressedZtrChunk(const std::string& bytes, const ZtrChunk& chunk) {
    // The minimum of 21 bytes leaves 16 compressed ones, so the 8 overwritten from their middle
    // just fit inside the chunk.
    return chunk.dataLength >= kCompressedAt + 2 * kScribbled && chunk.dataAt < bytes.size() &&
           bytes[chunk.dataAt] == ZTR_FORM_ZLIB;
}

std::string DamageZtrChunk(std::string bytes, const ZtrChunk& chunk, ZtrDamage damage) {
    if (!IsCompressedZtrChunk(bytes, chunk)) {
        ADD_FAILURE() << chunk.type << " is not a compressed chunk";
        return bytes;
    }
    if (damage == ZtrDamage::compressedBytes) {
        const std::size_t middle =
            chunk.dataAt + kCompressedAt + (chunk.dataLength - kCompressedAt) / 2;
        for (std::size_t i = middle; i < middle + kScribbled; ++i) {
            // XOR with a nonzero mask changes each byte it touches, whatever its value. The
            // lengths stay as they were, so chunks are still found.
            bytes[i] = char(bytes[i] ^ kScribbleMask);
        }
        return bytes;
    }
    std::string data = bytes.substr(chunk.dataAt, chunk.dataLength);
    // The compressed bytes stay whole but now make more than is stated: a layer of 1000 bytes
    // claims 500.
    PutStatedLength(data, StatedLength(bytes, chunk) / 2);
    return bytes.replace(chunk.dataAt, chunk.dataLength, data);
}

std::string ShortenZtrChunk(const std::string& bytes, const ZtrChunk& chunk, std::size_t kept,
                            bool keepStatedLength) {
    if (!IsCompressedZtrChunk(bytes, chunk)) {
        ADD_FAILURE() << chunk.type << " is not a compressed chunk";
        return bytes;
    }
    const std::optional<std::string> made = Decompressed(bytes, chunk);
    if (!made || kept >= made->size()) {
        ADD_FAILURE() << chunk.type << " does not decompress to more than " << kept << " bytes";
        return bytes;
    }
    // With 100 bytes made and 40 kept, the chunk states 100 and falls short of it, or states 40
    // and is consistent but short.
    return Recompressed(bytes, chunk, std::string_view(*made).substr(0, kept),
                        std::uint32_t(keepStatedLength ? made->size() : kept));
}

std::string PlaceZtrBases(std::string bytes, std::uint32_t first, std::uint32_t spacing) {
    for (const ZtrChunk& chunk : ZtrChunks(bytes)) {
        if (chunk.type != "BPOS") {
            continue;
        }
        // Positions can be overwritten in place only while they are raw.
        if (chunk.dataLength < kPositionsAt || bytes[chunk.dataAt] != ZTR_FORM_RAW) {
            ADD_FAILURE() << "the base positions are coded";
            return bytes;
        }
        const std::size_t count = (chunk.dataLength - kPositionsAt) / 4;
        for (std::size_t i = 0; i < count; ++i) {
            // A first of 5 and a spacing of 10 give 5, 15, 25 and so on.
            test_support::Put32(bytes, chunk.dataAt + kPositionsAt + 4 * i,
                                first + spacing * std::uint32_t(i));
        }
        return bytes;
    }
    ADD_FAILURE() << "no base positions";
    return bytes;
}

std::string RedeclareZtrRunLength(const std::string& bytes, const ZtrChunk& chunk,
                                  std::int32_t more) {
    std::optional<std::string> made;
    if (IsCompressedZtrChunk(bytes, chunk)) {
        made = Decompressed(bytes, chunk);
    }
    // The zlib layer's output must itself be a layer, opening with its own coding byte and stated
    // length.
    if (!made || made->size() < kCompressedAt || made->front() != ZTR_FORM_RLE) {
        ADD_FAILURE() << chunk.type << " holds no run-length layer inside its zlib layer";
        return {};
    }
    // A negative `more` wraps in unsigned arithmetic and so subtracts: 100 with -1 becomes 99.
    // Only the inner length changes; the outer layer still states its true size, so it
    // decompresses and the mismatch shows up in the run-length layer.
    PutStatedLength(*made, StatedLength(*made) + std::uint32_t(more));
    return Recompressed(bytes, chunk, *made, std::uint32_t(made->size()));
}

}  // namespace trace_test
