/*
 * Asks Qt Multimedia for its current audio outputs at each call.
 */
#include "platform/Sound.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace pel {

int soundDeviceCount() { return int(QMediaDevices::audioOutputs().size()); }

} // namespace pel
