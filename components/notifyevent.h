#pragma once

#include <functional>

// A notification handler: sender is the object that reports (a control or a settings
// object); handlers compare it by address. An empty function means "no handler assigned".
using TNotifyEvent = std::function<void(void *sender)>;
