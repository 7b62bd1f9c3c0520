// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "document/commands/animationcommand.h"

#include <QStringList>
#include <QVector>

namespace corvanta {

// Find Missing Pictures: the pictures of the rows named are found at new
// places (absolute paths, one per row), all in one step; undo puts the old
// places back. The selection stays as it is.
class RelinkPicturesCommand : public AnimationCommand
{
public:
    RelinkPicturesCommand(AnimationDocument& document, QVector<int> rows, QStringList locations);

    void redo() override;
    void undo() override;
    AnimationCommand* takeOver() override;

protected:
    qint64 bytes() const override;

private:
    RelinkPicturesCommand(AnimationDocument& document, QVector<int> rows, QStringList before,
                          QStringList after);

    QVector<int> m_rows;
    QStringList m_before;
    QStringList m_after;
};

} // namespace corvanta
