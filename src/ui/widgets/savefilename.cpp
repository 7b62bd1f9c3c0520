// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "widgets/savefilename.h"

#include "values/values.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace corvanta {

std::optional<QString> chooseSaveFileName(Desktop& desktop, QWidget* parent,
                                          Desktop::FileRequest request)
{
    // Loops so that, after the user declines to replace a file, the dialog opens again with the
    // suffixed name.
    for (;;) {
        const std::optional<QString> chosen = desktop.saveFileName(parent, request);
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        const QFileInfo named(*chosen);
        // The default suffix is added only when there is one, the chosen name has no dot, and
        // nothing (file or link) exists under that name. So "clip" with suffix "html" becomes
        // "clip.html".
        if (request.defaultSuffix.isEmpty() || named.fileName().contains(u'.') || named.exists() ||
            named.isSymLink())
            return chosen;
        const QString path = *chosen + u'.' + request.defaultSuffix;
        const QFileInfo suffixed(path);
        // If nothing exists under the suffixed name, it is used without asking.
        if (!suffixed.exists() && !suffixed.isSymLink())
            return path;
        switch (desktop.ask(
            parent, request.title,
            QCoreApplication::translate("SaveFileName", "%1 already exists.")
                    .arg(suffixed.fileName()) +
                kLineEnd +
                QCoreApplication::translate("SaveFileName", "Do you want to replace it?"))) {
        case Desktop::Answer::Yes:
            return path;
        case Desktop::Answer::No:
            // Answering No starts the next dialog from the suffixed name.
            request.initialName = path;
            break;
        case Desktop::Answer::Cancel:
            return std::nullopt;
        }
    }
}

} // namespace corvanta
