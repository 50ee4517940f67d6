#pragma once
// Text rows of the notices raised by the content store and the profile, kept together so a
// renumbering of the table is one edit here.
namespace Tonvale::NoticeRows {

inline constexpr int kCatalogueRefused = 127;  // a downloaded catalogue failed its check; the old one stays
inline constexpr int kReadOnlyFolder = 128;    // the data folder cannot be written; progress lasts this run
inline constexpr int kStorageFull = 183;       // the disk is full: progress waits in memory until there is room
inline constexpr int kSongDamaged = 184;       // a stored song file was damaged; it is fetched again

}  // namespace Tonvale::NoticeRows
