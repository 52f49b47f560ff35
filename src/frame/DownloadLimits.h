#pragma once

#include <QtGlobal>

// The most the program takes of each kind of answer from the network: sizes a real
// answer never reaches, so that a server sending without end fills neither memory nor
// disk. A longer answer fails as one that never came.
namespace download {

inline constexpr qint64 KiB = 1024;
inline constexpr qint64 MiB = 1024 * KiB;

// A data service's answer: a study file or the look-up of its address.
inline constexpr qint64 SubscriptionAnswerCap = 1 * MiB;
// The quote service's answer to one batch of at most 200 tickers, a line each.
inline constexpr qint64 QuoteAnswerCap = 1 * MiB;
// An update description: a few keys and the release notes.
inline constexpr qint64 UpdateDescriptionCap = 256 * KiB;
// A patch: the whole new files it carries, compressed.
inline constexpr qint64 PatchCap = 512 * MiB;
// A patch's signature: 64 bytes.
inline constexpr qint64 PatchSignatureCap = 4 * KiB;

} // namespace download
