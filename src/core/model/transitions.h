// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace corvanta {

// What choosing a transition kind does to the direction box.
enum class DirectionBoxAction {
    Refill,          // emptied, refilled with the kind's directions, enabled
    EmptyAndDisable, // emptied, disabled
    Disable,         // disabled; its list and text are left as they were
    Untouched,       // not one of the nine kinds: left enabled and as it was
};

struct KindSetup
{
    QString caption;             // shown above the direction box
    QString description;         // shown under the boxes
    QStringList directionLabels; // offered in the direction box, in order
    DirectionBoxAction action = DirectionBoxAction::Untouched;
};

// The nine kinds in the order the kind box lists them.
const QStringList& transitionKinds();
// The nine direction labels "1-Northwest corner" ... "r-Random location".
const QStringList& directionLabels();

// The kind table's row for kindText (exact, case-sensitive); any other text
// gives empty texts, no labels and DirectionBoxAction::Untouched.
KindSetup kindSetup(const QString& kindText);

// Composes a transition code from the kind box and direction box texts: a
// direction label or a single code character gives "(code)"; otherwise
// "overwrite", "shutter" and "" get no suffix and any other kind "(r)".
QString formatTransitionCode(const QString& kindText, const QString& directionText);

struct ParsedTransition
{
    QString kind;
    std::optional<QChar> direction;
};

// Splits a stored code for the Image Properties dialog. "" gives nothing.
// A code ending in ")" of at least three characters splits into the text
// before its last three characters and the middle one of them; any other
// code is a kind alone.
std::optional<ParsedTransition> parseTransitionCode(const QString& code);

} // namespace corvanta
