#include "FilesFixture.h"
