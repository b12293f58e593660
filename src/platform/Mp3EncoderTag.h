#pragma once
// An MP3 file says in its first frame how much silence its encoder put before and after the sound
// (the encoder's delay and padding), in a tag of LAME's layout. The engine's MP3 parser reads that
// tag only when it names LAME as its writer; encoders built on LAME's library under another name
// (ffmpeg's, which makes the sample course's sound) write the same tag under their own name, and
// their sound then started with some 25 ms of the encoder's silence and ended with its padding,
// where the sound server's own player starts on the sound's first sample.
#include <cstddef>

namespace pel {

// Given the start of an MP3 stream (its first frame, after any ID3 tag), names the writer of its
// encoder tag LAME, in place, when the frame holds a tag of LAME's layout whose own checksum holds
// and another writer is named. True when it renamed; a stream without such a tag is left as it is.
bool nameEncoderTagForParser(unsigned char* data, std::size_t size);

} // namespace pel
