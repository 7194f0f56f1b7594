#pragma once

#include "display/Disk.h"

namespace drowsel {

// The logo picture DZ31.PCX, drawn with the machine's own drawing and text services and encoded as a
// four-plane PCX file. It is designed for what the menu frame leaves visible: the top four and the
// bottom five text rows and the margins left and right of the frame.
Bytes makeLogoPicture();

} // namespace drowsel
