#pragma once

// The sizes of a ZTR chunk's coded layers, checked before the trace library decodes them. The
// library decodes a zlib or a run-length layer into as many bytes as the layer declares, whatever
// its coded bytes make: a layer cut short inside valid compressed data leaves the rest of the
// declared bytes as they happened to be in memory, and the trace reads as noise. Each such layer
// is decoded here on its own and must make exactly the bytes it declares; a layer of another
// coding, and what it holds, is left to the library.
//
// And the trace a chunk holds once the library decoded it: its samples fill the traces.

#include <cstdint>
#include <string_view>

namespace ztr_layers {

// Whether each zlib and run-length layer of the chunk's data (its coding byte first), from the
// outermost in while the layers are of those codings, decodes to exactly the size it declares.
bool LayersKeepTheirSizes(std::string_view data);

// Whether the decoded data of a chunk of the type (ZTR_TYPE_…) holds whole samples: the four
// traces' 16-bit samples side by side in a SMP4 chunk, one trace's in a SAMP chunk. True for a
// chunk of another type or without data.
bool SamplesFillTheTrace(std::uint32_t type, std::string_view decoded);

}  // namespace ztr_layers
