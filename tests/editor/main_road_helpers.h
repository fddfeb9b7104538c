#pragma once

// Operator actions shared by the main-road tests: picking a list item and
// reading what a window shows.

#include "platform/controls.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace main_road {

// Picks the first list item with exactly this text, as the operator does.
inline void Pick(QComboBox* combo, const std::string& item) {
    const int index =
        combo->findText(QString::fromStdString(item), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << item;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline bool Shown(const QWidget* control) {
    return control->isVisibleTo(control->window());
}

} // namespace main_road
