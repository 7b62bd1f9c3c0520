// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "helptopics.h"

#include <QTabWidget>
#include <QWidget>
#include <iterator>

namespace corvanta {

namespace {

// The windows and pages, by their names, and the part of the manual about
// each as a whole.
struct Scope
{
    const char* name;
    const char* topic;
};

const Scope kScopes[] = {
    {"AnimatorPage", "animator"},
    {"TypewriterPage", "typewriter"},
    {"DynamicButtonPage", "upcoming"},
    {"SwirlyTextPage", "upcoming"},
    {"ImgProps", "image-properties"},
    {"About", "about"},
    {"WebPageDialog", "html5"},
    {"PreviewWindow", "preview"},
    {"HelpWindow", "help"},
};

// The controls with a part of their own, by the name they bear in their
// page or dialog.
struct Control
{
    const char* scope;
    const char* name;
    const char* topic;
};

const Control kControls[] = {
    {"AnimatorPage", "Drive1", "drive-list"},
    {"AnimatorPage", "Dir1", "folders"},
    {"AnimatorPage", "File1", "file-list"},
    {"AnimatorPage", "Command1", "add"},
    {"AnimatorPage", "List1", "image-list"},
    {"AnimatorPage", "List3", "image-list"},
    {"AnimatorPage", "List4", "image-list"},
    {"AnimatorPage", "List5", "image-list"},
    {"AnimatorPage", "List6", "image-list"},
    {"AnimatorPage", "SSCommand1", "edit-image-list"},
    {"AnimatorPage", "SSCommand2", "edit-image-list"},
    {"AnimatorPage", "SSCommand3", "edit-image-list"},
    {"AnimatorPage", "SSCommand4", "edit-image-list"},
    {"AnimatorPage", "Command3", "edit-image-list"},
    {"AnimatorPage", "Command7", "edit-image-list"},
    {"AnimatorPage", "SetPropsButton", "set-properties"},
    {"AnimatorPage", "FindMissingButton", "find-missing"},
    {"AnimatorPage", "FindMissingNow", "find-missing"},
    {"AnimatorPage", "Text1", "image-directory"},
    {"AnimatorPage", "Text14", "sound-directory"},
    {"AnimatorPage", "Combo3", "animator-loop"},
    {"AnimatorPage", "Text20", "applet-width"},
    {"AnimatorPage", "Text21", "applet-height"},
    {"AnimatorPage", "Command4", "load"},
    {"AnimatorPage", "Command17", "new"},
    {"AnimatorPage", "Command8", "save"},
    {"AnimatorPage", "Command2", "exit"},
    {"AnimatorPage", "WebPageButton", "html5"},
    {"AnimatorPage", "PreviewButton", "preview"},
    {"AnimatorPage", "PublishButton", "publish"},

    {"ImgProps", "Text1", "pause"},
    {"ImgProps", "Check1", "pause"},
    {"ImgProps", "Combo3", "transitions"},
    {"ImgProps", "Combo1", "directions"},
    {"ImgProps", "Text2", "url"},
    {"ImgProps", "Text3", "sound"},
    {"ImgProps", "Command3", "sound"},
    {"ImgProps", "AltText", "alt-text"},

    {"TypewriterPage", "Text16", "tw-text"},
    {"TypewriterPage", "Text15", "tw-font"},
    {"TypewriterPage", "Command11", "tw-font"},
    {"TypewriterPage", "Text19", "tw-font-size"},
    {"TypewriterPage", "Combo6", "tw-text-colour"},
    {"TypewriterPage", "Text17", "tw-background-image"},
    {"TypewriterPage", "Command12", "tw-background-image"},
    {"TypewriterPage", "Combo4", "tw-background-colour"},
    {"TypewriterPage", "Combo7", "tw-loop"},
    {"TypewriterPage", "Text13", "tw-size"},
    {"TypewriterPage", "Text12", "tw-size"},
    {"TypewriterPage", "Text18", "tw-speed"},
    {"TypewriterPage", "Command13", "tw-save"},
    {"TypewriterPage", "WebPageButton", "html5"},
    {"TypewriterPage", "PreviewButton", "preview"},
};

const Scope* scopeNamed(const QString& name)
{
    for (const Scope& scope : kScopes) {
        if (name == QLatin1String(scope.name))
            return &scope;
    }
    return nullptr;
}

const char* controlTopic(const Scope& scope, const QString& name)
{
    for (const Control& control : kControls) {
        if (qstrcmp(control.scope, scope.name) == 0 && name == QLatin1String(control.name))
            return control.topic;
    }
    return nullptr;
}

// The part about the page the main window shows: its tab bar, its menu bar
// or the window itself has the focus.
QString shownPageTopic(const QWidget* window)
{
    const auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabs"));
    const QWidget* page = tabs ? tabs->currentWidget() : nullptr;
    if (!page)
        return QStringLiteral("main-window");
    if (const Scope* scope = scopeNamed(page->objectName()))
        return QLatin1String(scope->topic);
    // A page made when first shown holds its contents as its one child.
    for (const QObject* child : page->children()) {
        if (const Scope* scope = scopeNamed(child->objectName()))
            return QLatin1String(scope->topic);
    }
    return QStringLiteral("main-window");
}

} // namespace

QString helpTopicFor(const QWidget* focus)
{
    for (const QWidget* holder = focus; holder; holder = holder->parentWidget()) {
        if (holder->objectName() == QLatin1String("VizuZedoDizid"))
            return shownPageTopic(holder);
        const Scope* scope = scopeNamed(holder->objectName());
        if (!scope)
            continue;
        // The nearest named control between the focus and its page: the
        // line edit inside a combo box is part of the combo box.
        for (const QWidget* control = focus; control != holder; control = control->parentWidget()) {
            if (const char* topic = controlTopic(*scope, control->objectName()))
                return QLatin1String(topic);
        }
        return QLatin1String(scope->topic);
    }
    return {};
}

QStringList helpTopics()
{
    QStringList topics{QStringLiteral("main-window")};
    for (const Scope& scope : kScopes)
        topics << QLatin1String(scope.topic);
    for (const Control& control : kControls)
        topics << QLatin1String(control.topic);
    topics.removeDuplicates();
    return topics;
}

} // namespace corvanta
