#include "tracereader/ZtrLayerSizes.h"

#include <io_lib/ztr.h>
#include <zlib.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace ztr_layers {

namespace {

// A zlib or run-length layer: its coding byte, then the size it declares (least significant byte
// first); a zlib layer's stream follows, a run-length layer's guard byte and then its runs.
constexpr std::size_t kDeclaredAt = 1;
constexpr std::size_t kDeclaredBytes = 4;
constexpr std::size_t kZlibStreamAt = kDeclaredAt + kDeclaredBytes;
constexpr std::size_t kRleGuardAt = kDeclaredAt + kDeclaredBytes;
constexpr std::size_t kRleRunsAt = kRleGuardAt + 1;
// The layers looked at, at most: a file coded over and over again is no trace of a sequencer.
constexpr int kMostLayers = 8;
// A decoded trace chunk: its coding byte and a byte of padding, then the 16-bit samples.
constexpr std::size_t kSamplesAt = 2;
constexpr std::size_t kSampleBytes = 2;
constexpr std::size_t kTracesInSmp4 = 4;
// The piece of a zlib stream's output taken at a time.
constexpr std::size_t kInflatePiece = std::size_t{1} << 16;

std::optional<std::uint32_t> DeclaredSize(std::string_view layer) {
    if (layer.size() < kDeclaredAt + kDeclaredBytes) {
        return std::nullopt;
    }
    std::uint32_t size = 0;
    for (std::size_t i = 0; i < kDeclaredBytes; ++i) {
        size |= std::uint32_t(static_cast<unsigned char>(layer[kDeclaredAt + i])) << (8 * i);
    }
    return size;
}

// The bytes the zlib layer's stream makes, when the stream ends whole and makes exactly the
// declared size; nothing otherwise.
std::optional<std::string> Inflated(std::string_view layer, std::uint32_t declared) {
    if (layer.size() < kZlibStreamAt) {
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    const std::string_view coded = layer.substr(kZlibStreamAt);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
    stream.avail_in = static_cast<uInt>(coded.size());
    std::string made;
    std::array<char, kInflatePiece> piece;
    int status = Z_OK;
    while (status == Z_OK && made.size() <= declared) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        made.append(piece.data(), piece.size() - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the stream stops before its end
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || made.size() != declared) {
        return std::nullopt;
    }
    return made;
}

// The bytes the run-length layer's runs make (a guard byte, a count and a byte stand for the
// byte repeated; the guard byte and a count of 0 for the guard byte itself), when the runs end
// whole and make exactly the declared size; nothing otherwise.
std::optional<std::string> Expanded(std::string_view layer, std::uint32_t declared) {
    if (layer.size() < kRleRunsAt) {
        return std::nullopt;
    }
    const char guard = layer[kRleGuardAt];
    std::string made;
    for (std::size_t i = kRleRunsAt; i < layer.size() && made.size() <= declared; ++i) {
        if (layer[i] != guard) {
            made.push_back(layer[i]);
            continue;
        }
        if (i + 1 >= layer.size()) {
            return std::nullopt;
        }
        const auto count = static_cast<unsigned char>(layer[++i]);
        if (count == 0) {
            made.push_back(guard);
            continue;
        }
        if (i + 1 >= layer.size()) {
            return std::nullopt;
        }
        made.append(count, layer[++i]);
    }
    if (made.size() != declared) {
        return std::nullopt;
    }
    return made;
}

}  // namespace

bool LayersKeepTheirSizes(std::string_view data) {
    std::string inner(data);
    for (int layer = 0; layer < kMostLayers && !inner.empty(); ++layer) {
        const auto coding = static_cast<unsigned char>(inner.front());
        if (coding != ZTR_FORM_ZLIB && coding != ZTR_FORM_RLE) {
            return true;
        }
        const std::optional<std::uint32_t> declared = DeclaredSize(inner);
        if (!declared) {
            return false;
        }
        std::optional<std::string> decoded =
            coding == ZTR_FORM_ZLIB ? Inflated(inner, *declared) : Expanded(inner, *declared);
        if (!decoded) {
            return false;
        }
        inner = std::move(*decoded);
    }
    return true;
}

bool SamplesFillTheTrace(std::uint32_t type, std::string_view decoded) {
    if (decoded.empty() || (type != ZTR_TYPE_SMP4 && type != ZTR_TYPE_SAMP)) {
        return true;
    }
    const std::size_t sample = type == ZTR_TYPE_SMP4 ? kTracesInSmp4 * kSampleBytes : kSampleBytes;
    return decoded.size() >= kSamplesAt && (decoded.size() - kSamplesAt) % sample == 0;
}

}  // namespace ztr_layers
