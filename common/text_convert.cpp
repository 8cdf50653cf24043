#include "common/text_convert.h"
