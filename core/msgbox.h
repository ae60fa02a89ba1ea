#pragma once
// The message-box service lives with the other platform services; the core and the forms ask through it.
#include "platform/msgbox.h"
