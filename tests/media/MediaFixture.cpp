// The stand-in menu window of the media tests.
#include "MediaFixture.h"
