// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "commandline.h"

#include <QCoreApplication>

namespace corvanta {

CommandLine::CommandLine()
    : m_applet(QStringLiteral("applet"),
               QCoreApplication::translate(
                   "CommandLine", "Write the applet HTML of the animation FILE, as Save Animation "
                                  "puts it on the clipboard, and open no window.")),
      m_html5(QStringLiteral("html5"),
              QCoreApplication::translate(
                  "CommandLine", "Write the HTML5 fragment of the animation FILE, as the HTML5 "
                                 "dialog's Copy gives it, and open no window.")),
      m_page(QStringLiteral("page"),
             QCoreApplication::translate(
                 "CommandLine", "With --html5: write the whole web page around the fragment, as "
                                "Save Page As does.")),
      m_publish(QStringLiteral("publish"),
                QCoreApplication::translate(
                    "CommandLine",
                    "Publish the animation FILE to the folder given with -o: the web "
                    "page with the pictures and sounds it uses, made for the page, "
                    "and open no window.")),
      m_outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                     QCoreApplication::translate(
                         "CommandLine",
                         "Write the export to OUT instead of standard output (\"-\" is "
                         "standard output)."),
                     QCoreApplication::translate("CommandLine", "OUT")),
      m_help(m_parser.addHelpOption()), m_version(m_parser.addVersionOption())
{
    m_parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Corvanta writes the HTML for image animations and typewriter texts.\n"
                       "With a FILE, the window opens that animation. With --applet or --html5,\n"
                       "the animation FILE is exported without a window or display."));
    // Words after a single dash are options, as in Qt's own "-platform
    // offscreen", rather than runs of one-letter options.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOptions({m_applet, m_html5, m_page, m_publish, m_outputOption});
    m_parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "FILE"),
        QCoreApplication::translate("CommandLine", "An animation file (.kva)."),
        QCoreApplication::translate("CommandLine", "[FILE]"));
}

CommandLine::Action CommandLine::parse(const QStringList& arguments, QtOptions qtOptions)
{
    m_error.clear();
    m_file.clear();
    m_output.clear();
    m_arguments = arguments;
    const bool parsed = m_parser.parse(arguments);
    const bool publishing = m_parser.isSet(m_publish);
    const bool exporting = m_parser.isSet(m_applet) || m_parser.isSet(m_html5) || publishing;
    if (!parsed) {
        // Only the window takes Qt's own options; it reads the command line
        // again without them.
        const bool unknownOptions = !m_parser.unknownOptionNames().isEmpty();
        const bool asksForWindow = !exporting && !m_parser.isSet(m_help) &&
                                   !m_parser.isSet(QStringLiteral("help-all")) &&
                                   !m_parser.isSet(m_version);
        if (qtOptions == QtOptions::MayBeThere && unknownOptions && asksForWindow)
            return Action::ShowWindow;
        return fail(m_parser.errorText());
    }
    if (m_parser.isSet(m_help) || m_parser.isSet(QStringLiteral("help-all")))
        return Action::ShowHelp;
    if (m_parser.isSet(m_version))
        return Action::ShowVersion;

    const QStringList files = m_parser.positionalArguments();
    if (m_parser.isSet(m_applet) && m_parser.isSet(m_html5))
        return fail(QCoreApplication::translate("CommandLine",
                                                "--applet and --html5 cannot be used together."));
    if (publishing && (m_parser.isSet(m_applet) || m_parser.isSet(m_html5)))
        return fail(QCoreApplication::translate(
            "CommandLine", "--publish cannot be used with --applet or --html5."));
    if (publishing && files.size() != 1)
        return fail(
            QCoreApplication::translate("CommandLine", "--publish needs one animation file."));
    if (publishing &&
        (!m_parser.isSet(m_outputOption) || m_parser.value(m_outputOption).isEmpty() ||
         m_parser.value(m_outputOption) == QLatin1String("-")))
        return fail(
            QCoreApplication::translate("CommandLine", "--publish needs a folder: -o FOLDER."));
    if (m_parser.isSet(m_page) && !m_parser.isSet(m_html5))
        return fail(QCoreApplication::translate("CommandLine", "--page needs --html5."));
    if (m_parser.isSet(m_outputOption) && !exporting)
        return fail(QCoreApplication::translate("CommandLine", "-o needs --applet or --html5."));
    if (exporting && files.size() != 1)
        return fail(QCoreApplication::translate("CommandLine",
                                                "--applet and --html5 need one animation file."));
    if (files.size() > 1)
        return fail(QCoreApplication::translate(
            "CommandLine", "Only one animation file can be opened at a time."));

    m_file = files.value(0);
    if (!exporting)
        return Action::ShowWindow;
    if (publishing) {
        m_output = m_parser.value(m_outputOption);
        return Action::Publish;
    }
    if (m_parser.isSet(m_applet))
        m_format = ExportFormat::Applet;
    else
        m_format = m_parser.isSet(m_page) ? ExportFormat::Html5Page : ExportFormat::Html5Fragment;
    m_output = m_parser.value(m_outputOption);
    // An empty name is no file; taken as standard output, a script's unset
    // variable would end in the terminal with success.
    if (m_parser.isSet(m_outputOption) && m_output.isEmpty())
        return fail(QCoreApplication::translate(
            "CommandLine", "-o needs a file name (\"-\" is standard output)."));
    if (m_output == QLatin1String("-"))
        m_output.clear();
    return Action::Export;
}

void CommandLine::showHelp()
{
    // The parser itself tells --help from --help-all, which adds Qt's own
    // options.
    m_parser.process(m_arguments);
    m_parser.showHelp(0);
}

CommandLine::Action CommandLine::fail(const QString& error)
{
    m_error = error;
    return Action::Fail;
}

} // namespace corvanta
