// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "webpage/htmlpage.h"

#include "values/values.h"
#include "webpage/webtext.h"

#include <QFileInfo>

namespace corvanta {

QString makeHtmlPage(const QString& fragment, const QString& title, const QString& baseUrl,
                     PageIcon icon)
{
    QString page = QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n"
                                  "<meta charset=\"utf-8\">\r\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, "
                                  "initial-scale=1\">\r\n");
    if (!baseUrl.isEmpty())
        page +=
            QStringLiteral("<base href=\"") + htmlAttribute(baseUrl) + QStringLiteral("\">\r\n");
    if (icon == PageIcon::NoIconFile)
        page += QStringLiteral("<link rel=\"icon\" href=\"data:,\">\r\n");
    page += QStringLiteral("<title>") + htmlText(title) + QStringLiteral("</title>\r\n");
    page += QStringLiteral("</head>\r\n<body>\r\n<main>\r\n<h1>") + htmlText(title) +
            QStringLiteral("</h1>\r\n") + fragment;
    if (!fragment.endsWith(kLineEnd))
        page += kLineEnd;
    page += QStringLiteral("</main>\r\n</body>\r\n</html>\r\n");
    return page;
}

QString animationPageTitle(const QString& animationFile)
{
    // Only the last extension goes: "holiday.2024.kva" is "holiday.2024".
    const QString title = QFileInfo(animationFile).completeBaseName();
    return title.isEmpty() ? QStringLiteral("Animation") : title;
}

} // namespace corvanta
