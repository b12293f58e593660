#pragma once
// Sound devices the program counts.
namespace pel {

// The old count of wave output devices: the number of audio outputs the media system offers.
int soundDeviceCount();

} // namespace pel
