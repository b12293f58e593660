#pragma once
// What the media engine of this machine can decode: the course needs MP3 sound for
// every screen and a video decoder for its animations and videos.
namespace pel {

bool canDecodeMp3();
bool canDecodeVideo();

// The version our animation player reports to the program's check, in the old form
// (major version in the upper 16 bits): high enough when it can play, 0 when it cannot.
int animationPlayerVersion();

} // namespace pel
