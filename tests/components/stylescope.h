#pragma once

#include "components/vypstyleservices.h"

// Installs style services for one scope, then gives back the ones installed before.
class StyleScope
{
public:
    explicit StyleScope(TVypStyleServices *services) : m_previous(TVypStyleServices::setInstance(services)) {}
    ~StyleScope() { TVypStyleServices::setInstance(m_previous); }
    StyleScope(const StyleScope &) = delete;
    StyleScope &operator=(const StyleScope &) = delete;

private:
    TVypStyleServices *m_previous;
};
