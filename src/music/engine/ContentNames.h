#pragma once
// Names that come from outside (the catalogue, a response header, an address) turned into
// something the file store and the content server can take safely.
#include <string>
#include <string_view>

namespace Tonvale::BeatAudio {

class ContentNames {
public:
    // A plain file name of the writable folder: not empty, not "." or "..", no path separator,
    // no NUL. Anything else could leave the folder, so the stores refuse it.
    static bool IsSafeFileName(std::string_view name);
    // A path inside the folder made of plain names joined by "/" ("music/song_7.ogg"): each part
    // an IsSafeFileName, so no "..", no empty part, no leading "/" and no backslash.
    static bool IsSafeRelativePath(std::string_view path);
    // The line logged (and reported) when a name is refused.
    static std::string RefusedMessage(std::string_view name);

    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX, so a name with spaces or non-ASCII letters
    // is one path segment of the base address; the "/" between the parts of a relative path stays.
    static std::string PercentEncode(std::string_view name);
    static std::string PercentDecode(std::string_view text);  // malformed escapes stay as they are

    // The last path segment of an address (query and fragment dropped), percent-decoded.
    static std::string LastPathSegment(std::string_view address);
    // The file name a "Content-Disposition" value names (filename* preferred), or "".
    static std::string DispositionFileName(std::string_view headerValue);
};

}  // namespace Tonvale::BeatAudio
