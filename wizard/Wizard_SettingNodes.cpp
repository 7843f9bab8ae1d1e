/*
 * Builds the constant table of setting groups, in which row 0 is the root and the other rows name
 * it as parent by its position, so reordering rows means renumbering ParentIndex.
 */
#include "wizard/Wizard_SettingNodes.h"

#include <initializer_list>

namespace {

// A member of N or more makes set throw std::out_of_range.
template <std::size_t N> std::bitset<N> SetOf(std::initializer_list<int> members) {
    std::bitset<N> set;
    for (int member : members)
        set.set(static_cast<std::size_t>(member));
    return set;
}

} // namespace

const RSettingNode SettingNodes[SettingNodesHighIndex + 1] = {
    {QStringLiteral("Настройки"), TopLevelParent, {}, {}, {}, {}, {}},
    {QStringLiteral("Основные"), 0, {}, {}, SetOf<256>({0, 46, 51, 52, 55, 207}), {}, {}},
    {QStringLiteral("Оплата"), 0, SetOf<256>({66, 67, 68}), {}, SetOf<256>({2, 3, 41}), {}, {}},
    {QStringLiteral("Клише/реклама"), 0, SetOf<256>({69, 70, 71, 72, 73, 74}), {}, {}, {}, {}},
};
