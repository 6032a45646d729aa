#pragma once

#include <QObject>

#include <initializer_list>
#include <utility>

namespace orvex::ui {

// Gives each object its name, by which tests find the controls of a window (findChild<T>(name)); users never see
// these names, so they stay the same in every language.
inline void setObjectNames(std::initializer_list<std::pair<QObject*, const char*>> objects)
{
    for (const auto& [object, name] : objects)
        object->setObjectName(QLatin1String(name));
}

} // namespace orvex::ui
