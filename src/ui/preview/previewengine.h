// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace corvanta {

// A web view that plays pages in a real browser engine, as the live preview
// needs it. The program itself does not link any browser engine: the view
// comes from a separately built module (see PreviewEngine), loaded the first
// time a preview opens, so that starting the program costs nothing more.
class PreviewSurface
{
public:
    virtual ~PreviewSurface() = default;

    // The view itself; deleting it deletes the surface.
    virtual QWidget* widget() = 0;

    // Loads `html` as the whole page, from the preview's own address for it
    // (previewaddress.h). `loaded` runs once the page has loaded (false: it
    // failed).
    virtual void loadPage(const QString& html, std::function<void(bool)> loaded) = 0;

    // The files on this computer the page may load from now on: those in the
    // folders that hold `files` (absolute paths; for a symbolic link, also
    // the folder it leads to), each folder without those below it. Every
    // other file, and everything on the network, is refused.
    virtual void setReadableFiles(const QStringList& files) = 0;

    // Runs `script` in the page; `done` (when given) gets the value of its
    // last expression, converted to a QVariant (JSON-like values only).
    virtual void runScript(const QString& script,
                           std::function<void(const QVariant&)> done = {}) = 0;

    // `handler` gets every message the page writes to its console.
    virtual void setConsoleHandler(std::function<void(const QString&)> handler) = 0;

    // `handler` runs when the process that plays the page ends (it crashed
    // or was killed); loadPage() starts a new one.
    virtual void setStoppedHandler(std::function<void()> handler) = 0;
};

// The module's entry point: makes the views.
class PreviewEngine
{
public:
    virtual ~PreviewEngine() = default;

    // A new view, a child of `parent`; nullptr when the engine cannot run.
    virtual PreviewSurface* createSurface(QWidget* parent) = 0;

    // The engine's name and version, for messages.
    virtual QString description() const = 0;
};

} // namespace corvanta

#define CorvantaPreviewEngine_iid "com.example.Corvanta.PreviewEngine/3.0"
Q_DECLARE_INTERFACE(corvanta::PreviewEngine, CorvantaPreviewEngine_iid)
