// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace corvanta {

// What an export writes.
enum class ExportFormat {
    Applet,        // the applet HTML, as Save Animation puts on the clipboard
    Html5Fragment, // the HTML5 fragment, as the HTML5 dialog's Copy gives
    Html5Page,     // the whole page, as the HTML5 dialog's Save Page As writes
};

// The program's command line:
//   corvanta [FILE]                                 the window, opening FILE
//   corvanta --applet FILE [-o OUT]                 export, no window
//   corvanta --html5 FILE [--page] [-o OUT]         export, no window
//   corvanta --publish FILE -o FOLDER               publish, no window
//   corvanta --help | --version
// An option may stand before or after the file; "--" ends the options.
class CommandLine
{
public:
    enum class Action { ShowWindow, Export, Publish, ShowHelp, ShowVersion, Fail };
    // Whether the arguments may still hold Qt's own options.
    enum class QtOptions { MayBeThere, Removed };

    CommandLine();

    // Reads the arguments, the program's name first. Options of Qt's own
    // (-platform, -style, ...) are not known here: while they may be there,
    // a command line with unknown options that asks for no export is taken
    // as one for the window, to be read again once the application has
    // taken Qt's options out of it.
    Action parse(const QStringList& arguments, QtOptions qtOptions);

    // Why the command line was refused (for Fail).
    QString error() const { return m_error; }
    // The animation file given; "" when none.
    QString file() const { return m_file; }
    ExportFormat format() const { return m_format; }
    // Where the export goes: a file path, or "" for standard output; for
    // Publish, the folder.
    QString output() const { return m_output; }

    // Print to standard output and end the program (--help, --help-all,
    // --version); both need the application object for the program's name
    // and version.
    [[noreturn]] void showHelp();
    [[noreturn]] void showVersion() { m_parser.showVersion(); }

private:
    Action fail(const QString& error);

    QCommandLineParser m_parser;
    QCommandLineOption m_applet;
    QCommandLineOption m_html5;
    QCommandLineOption m_page;
    QCommandLineOption m_publish;
    QCommandLineOption m_outputOption;
    QCommandLineOption m_help;
    QCommandLineOption m_version;

    QStringList m_arguments;
    QString m_error;
    QString m_file;
    ExportFormat m_format = ExportFormat::Applet;
    QString m_output;
};

} // namespace corvanta
