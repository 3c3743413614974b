#pragma once

#include <cstdint>

#include "docconv/ConversionContext.h"

// The compound-file container of Word, Excel and PowerPoint binary
// documents: 512-byte sectors chained through the FAT, small streams in
// 64-byte sectors of the mini stream chained through the MiniFAT. Every walk
// along a chain or the directory ends: its visits are bounded by the sector
// limit, and every sector or entry number is checked before it is used.

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

// Reads the header, the sector tables, the directory's known streams and the
// document summary into `context.compound`. False when the document is no
// compound file: shorter than three sectors or without the signature.
bool OpenCompoundFile(ConversionContext& context);

// The sector after `sector` in the chain table `chain`; kEndOfChain when the
// table has no entry for it.
std::uint32_t NextSector(const ConversionContext& context, std::uint32_t sector, const AreaArray& chain);

// The document offset of `sector` (512 or 64 bytes); 0 when it has none.
std::uint64_t SectorOffset(const ConversionContext& context, std::uint32_t sector, std::uint32_t sectorSize);

// Copies `length` bytes of the stream starting at `startSector`, beginning
// `offset` bytes into it, into the work area; whole sectors of the offset are
// skipped through `skipChain`. Returns the copy's offset in the area, 0 when
// the chain ends before the offset. When the chain or the document ends
// during the copy, the rest of the copy stays zero.
std::uint64_t ReadStream(ConversionContext& context, std::uint32_t startSector, std::uint64_t offset,
                         std::uint64_t length, std::uint32_t sectorSize, const AreaArray& skipChain);

// Copies a known stream whole (64-byte sectors below 4096 bytes, else 512).
std::uint64_t ReadWholeStream(ConversionContext& context, CompoundStreamSlot slot);

// The document offset of byte `offset` of the stream at `startSector`;
// false when the chain ends first.
bool StreamByteAddress(const ConversionContext& context, std::uint32_t startSector, std::uint64_t offset,
                       std::uint32_t sectorSize, const AreaArray& chain, std::uint64_t& address);

// Finds the known streams in the directory tree below the root entry.
void FindStreams(ConversionContext& context);

// Takes the title and author from the document summary, when it has them
// and each is shorter than 128 bytes. A damaged summary gives neither.
void ReadSummaryInformation(ConversionContext& context);
