// Stands in for the publishing engine until it is built: it publishes
// nothing and says so, so that the window's command can be built and tried.
#include "publish/publish.h"

#include <QCoreApplication>

namespace corvanta {

PublishReport publishAnimation(const PublishRequest& request, const PublishProgress& progress)
{
    Q_UNUSED(request);
    Q_UNUSED(progress);
    PublishReport report;
    report.error =
        QCoreApplication::translate("Publish", "This build of the program cannot publish yet.");
    return report;
}

} // namespace corvanta
