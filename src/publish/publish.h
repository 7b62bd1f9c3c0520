// src/publish/publish.h
#pragma once
#include "model/animation.h"
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
namespace corvanta {
struct PublishRequest { Animation animation; QString recordPath; QString folder; };
struct PublishReport {
    bool ok = false; bool cancelled = false; QString error;
    QStringList lines; QStringList undescribed; int pictures = 0; qint64 bytesWritten = 0;
};
struct PublishProgress {
    std::function<void(int done, int total)> progress;   // called from any thread
    const std::atomic_bool* cancel = nullptr;
};
PublishReport publishAnimation(const PublishRequest& request, const PublishProgress& progress = {});
}
