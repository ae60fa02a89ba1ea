#pragma once
// The update server's version file, the comparison with the program's own version, and the texts of the
// download's progress display.
#include "core/appinfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vantrel::update {

// A version file holds a few dozen bytes; the update reads at most this much of the server's answer.
constexpr qint64 kVersionFileLimit = 4096;

// The version file holds three records of a label (ignored) and a whole number: major, minor, revision.
// Items are separated by commas or line ends, a label may stand in double quotes, blank lines are skipped.
// Anything else (fewer than three records, a number that is not a whole 16-bit number, more than
// kVersionFileLimit bytes) gives no version.
std::optional<ProgramVersion> parseVersionFile(const QByteArray &content);

// True when `server` is a later version than `own`: major, then minor, then revision.
bool isNewer(const ProgramVersion &server, const ProgramVersion &own);

// "V" + major + "." + minor + "." + revision.
QString versionText(const ProgramVersion &version);

// Progress display of the download: the label before the first block, the label and the bar's value
// (0 to 1000) after `done` of `size` bytes. The display moves in whole blocks of kBlockSize bytes: what has
// arrived of a block that is not complete yet (and of the last partial block) is not shown.
constexpr int kBlockSize = 255;
std::int64_t shownBytes(std::int64_t done);
QString progressStartText(std::int64_t size);
QString progressText(std::int64_t done, std::int64_t size);
int progressValue(std::int64_t done, std::int64_t size);

} // namespace vantrel::update
