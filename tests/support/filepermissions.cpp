#include "filepermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The overrides of read, write and search permissions (both live in the first word of the set).
constexpr std::uint32_t PermissionOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

using CapabilityData = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

// The capability sets of the calling thread (pid 0).
bool GetCapabilities(CapabilityData &data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data.data()) == 0;
}

bool SetCapabilities(CapabilityData &data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data.data()) == 0;
}

} // namespace

FilePermissionsEnforced::FilePermissionsEnforced()
{
    CapabilityData data{};
    if (!GetCapabilities(data))
        return;
    m_savedEffective = {data[0].effective, data[1].effective};
    m_saved = true;
    data[0].effective &= ~PermissionOverrides;
    // Lowering the effective set is always allowed; the check below confirms it took hold.
    SetCapabilities(data);
    CapabilityData now{};
    m_active = GetCapabilities(now) && (now[0].effective & PermissionOverrides) == 0;
}

FilePermissionsEnforced::~FilePermissionsEnforced()
{
    CapabilityData data{};
    if (!m_saved || !GetCapabilities(data))
        return;
    data[0].effective = m_savedEffective[0];
    data[1].effective = m_savedEffective[1];
    SetCapabilities(data);
}
