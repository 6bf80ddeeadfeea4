// The picture record that exam questions and styles embed: an int tag, then nothing (0), a
// device-dependent bitmap of older files (1, read only) or a bitmap file image (2). Pure: what
// to tell the user about a dropped picture is the caller's.
#pragma once

namespace kvalitor {

class ArchiveReader;
class ArchiveWriter;
class Picture;
class TextBlockBuilder;

namespace picturerecord {

// Tag 2 and the bitmap file image when a DIB is held, tag 0 otherwise.
void Write(ArchiveWriter& ar, const Picture& picture);
// Clears the picture, then reads a record into it; any tag but 1 and 2 reads as empty. A tag-2
// image that does not start with "BM" cannot be skipped and throws ArchiveError (BadPicture).
// False when the record held a picture that had to be dropped ("Picture is too large.").
// With `room`, the picture's bytes are kept there (the block of the file's texts).
bool Read(ArchiveReader& ar, Picture& picture, TextBlockBuilder* room = nullptr);

} // namespace picturerecord

} // namespace kvalitor
