#pragma once
// Rows of the packaged text table that the import of a player's songs shows: the filter's
// caption, the rows of the list, and one notice per outcome.
namespace Tonvale::Import::ImportTexts {

inline constexpr int kMySongs = 146;        // the filter chip
inline constexpr int kAddASong = 147;       // the row that adds one
inline constexpr int kAddHint = 148;        // under it on desktop: type a path or drop a file
inline constexpr int kAddButton = 149;      // the row's button
inline constexpr int kWaiting = 150;        // an import queued behind another
inline constexpr int kAdded = 151;          // notice: "{name}" follows
inline constexpr int kNotAudio = 152;       // notice: the file is no audio the game reads
inline constexpr int kUnreadable = 153;     // notice: the file cannot be read
inline constexpr int kTooShort = 154;       // notice: shorter than 20 s
inline constexpr int kTooLong = 155;        // notice: longer than 20 minutes
inline constexpr int kNoBeats = 156;        // notice: no beat found
inline constexpr int kNoRoom = 157;         // notice: no room on the disk
inline constexpr int kTooMany = 158;        // notice: 200 songs already
inline constexpr int kRemoved = 159;        // notice: the song was removed
inline constexpr int kRemoveConfirm = 160;  // the remove button asking for a second tap
inline constexpr int kNeedAPath = 161;      // notice: the Add button with an empty field on desktop
inline constexpr int kDamaged = 162;        // notice: the made song failed its own check

}  // namespace Tonvale::Import::ImportTexts
