<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AnimationCommand</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Ablegen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Image Directory</source>
        <translation>Bildverzeichnis</translation>
    </message>
    <message>
        <source>Sound Directory</source>
        <translation>Klangverzeichnis</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Recovered Changes</source>
        <translation>Wiederhergestellte Änderungen</translation>
    </message>
    <message>
        <source>Find Missing Pictures</source>
        <translation>Fehlende Bilder suchen</translation>
    </message>
</context>
<context>
    <name>AtomicSave</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation>eine FIFO (benannte Pipe)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a regular file; it was left as it is.</source>
        <translation>„%1“ ist %2, keine gewöhnliche Datei; sie wurde nicht verändert.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Write the applet HTML of the animation FILE, as Save Animation puts it on the clipboard, and open no window.</source>
        <translation>Den Applet-HTML-Code der Animation DATEI ausgeben, wie „Animation speichern“ ihn in die Zwischenablage legt, und kein Fenster öffnen.</translation>
    </message>
    <message>
        <source>Write the HTML5 fragment of the animation FILE, as the HTML5 dialog&apos;s Copy gives it, and open no window.</source>
        <translation>Das HTML5-Fragment der Animation DATEI ausgeben, wie „Kopieren“ im HTML5-Dialog es liefert, und kein Fenster öffnen.</translation>
    </message>
    <message>
        <source>With --html5: write the whole web page around the fragment, as Save Page As does.</source>
        <translation>Mit --html5: die ganze Webseite um das Fragment ausgeben, wie „Seite speichern unter“ es tut.</translation>
    </message>
    <message>
        <source>Write the export to OUT instead of standard output (&quot;-&quot; is standard output).</source>
        <translation>Den Export in AUSGABE statt in die Standardausgabe schreiben („-“ ist die Standardausgabe).</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>AUSGABE</translation>
    </message>
    <message>
        <source>Corvanta writes the HTML for image animations and typewriter texts.
With a FILE, the window opens that animation. With --applet or --html5,
the animation FILE is exported without a window or display.</source>
        <translation>Corvanta schreibt den HTML-Code für Bildanimationen und Schreibmaschinentexte.
Mit einer DATEI öffnet das Fenster diese Animation. Mit --applet oder --html5
wird die Animation DATEI ohne Fenster und ohne Bildschirm exportiert.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>An animation file (.kva).</source>
        <translation>Eine Animationsdatei (.kva).</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
    <message>
        <source>--applet and --html5 cannot be used together.</source>
        <translation>--applet und --html5 können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>--page needs --html5.</source>
        <translation>--page erfordert --html5.</translation>
    </message>
    <message>
        <source>-o needs --applet or --html5.</source>
        <translation>-o erfordert --applet oder --html5.</translation>
    </message>
    <message>
        <source>--applet and --html5 need one animation file.</source>
        <translation>--applet und --html5 erfordern eine Animationsdatei.</translation>
    </message>
    <message>
        <source>Only one animation file can be opened at a time.</source>
        <translation>Es kann nur eine Animationsdatei auf einmal geöffnet werden.</translation>
    </message>
    <message>
        <source>-o needs a file name (&quot;-&quot; is standard output).</source>
        <translation>-o erfordert einen Dateinamen („-“ ist die Standardausgabe).</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Weitere Informationen erhalten Sie mit „%1 --help“.</translation>
    </message>
    <message>
        <source>Publish the animation FILE to the folder given with -o: the web page with the pictures and sounds it uses, made for the page, and open no window.</source>
        <translation>Die Animation DATEI in den mit -o angegebenen Ordner veröffentlichen: die Webseite mit den Bildern und Klängen, die sie verwendet, für die Seite aufbereitet, ohne ein Fenster zu öffnen.</translation>
    </message>
    <message>
        <source>--publish cannot be used with --applet or --html5.</source>
        <translation>--publish kann nicht zusammen mit --applet oder --html5 verwendet werden.</translation>
    </message>
    <message>
        <source>--publish needs one animation file.</source>
        <translation>--publish braucht genau eine Animationsdatei.</translation>
    </message>
    <message>
        <source>--publish needs a folder: -o FOLDER.</source>
        <translation>--publish braucht einen Ordner: -o ORDNER.</translation>
    </message>
    <message>
        <source>Publishing: %1 of %2</source>
        <translation>Veröffentlichen: %1 von %2</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>cannot write to standard output: it is closed. Give a file with -o OUT.</source>
        <translation>Schreiben in die Standardausgabe nicht möglich: sie ist geschlossen. Geben Sie mit -o AUSGABE eine Datei an.</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>Schreiben in die Standardausgabe nicht möglich: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Locations</name>
    <message>
        <source>...and %1 more.</source>
        <translation>...und %1 weitere.</translation>
    </message>
</context>
<context>
    <name>NoticePage</name>
    <message>
        <source>This is included in an upcoming update!!</source>
        <translation>Dies kommt mit einer der nächsten Aktualisierungen!!</translation>
    </message>
</context>
<context>
    <name>OutputProblems</name>
    <message>
        <source>You must enter an image into the Animation Image List.</source>
        <translation>Sie müssen ein Bild in die Bilderliste der Animation aufnehmen.</translation>
    </message>
    <message>
        <source>Applet width and height properties are required.  Please enter them.</source>
        <translation>Breite und Höhe des Applets sind erforderlich.  Bitte geben Sie sie ein.</translation>
    </message>
    <message>
        <source>You must type something in the text box.</source>
        <translation>Sie müssen etwas in das Textfeld eingeben.</translation>
    </message>
</context>
<context>
    <name>Publish</name>
    <message>
        <source>the picture could not be encoded</source>
        <translation>das Bild konnte nicht kodiert werden</translation>
    </message>
    <message numerus="yes">
        <source>Pictures published: %n.</source>
        <translation>
            <numerusform>Veröffentlichte Bilder: %n.</numerusform>
            <numerusform>Veröffentlichte Bilder: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sounds published: %n.</source>
        <translation>
            <numerusform>Veröffentlichte Klänge: %n.</numerusform>
            <numerusform>Veröffentlichte Klänge: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 written for %2 of pictures and sounds.</source>
        <extracomment>%1 and %2 are sizes such as &quot;1.2 MiB&quot;.</extracomment>
        <translation>%1 geschrieben für %2 an Bildern und Klängen.</translation>
    </message>
    <message>
        <source>The animation is published in the folder &quot;%1&quot;.</source>
        <translation>Die Animation ist im Ordner „%1“ veröffentlicht.</translation>
    </message>
    <message>
        <source>No folder to publish to was given.</source>
        <translation>Es wurde kein Ordner zum Veröffentlichen angegeben.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>%1 is %2, not a folder.</source>
        <extracomment>%2 says what it is: &quot;a FIFO (named pipe)&quot;.</extracomment>
        <translation>%1 ist %2, kein Ordner.</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which does not exist.</source>
        <translation>%1 ist ein Verweis auf %2, das es nicht gibt.</translation>
    </message>
    <message>
        <source>The folder holds an index.html that Corvanta did not write, or that was changed since it was published; publish to another folder or move that file away.</source>
        <translation>Der Ordner enthält eine index.html, die Corvanta nicht geschrieben hat oder die seit der Veröffentlichung geändert wurde; veröffentlichen Sie in einen anderen Ordner oder verschieben Sie diese Datei.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <extracomment>%1 is a path, %2 the system&apos;s reason.</extracomment>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>There was not enough memory to publish the animation.</source>
        <translation>Für das Veröffentlichen der Animation war nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>%1: not found; the page names it all the same.</source>
        <translation>%1: nicht gefunden; die Seite nennt die Datei trotzdem.</translation>
    </message>
    <message>
        <source>%1 is %2, not a file; it was not published.</source>
        <extracomment>%2 says what it is: &quot;a FIFO (named pipe)&quot;.</extracomment>
        <translation>%1 ist %2, keine Datei; sie wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 is readable by you alone; it was not published.</source>
        <translation>%1 ist nur für Sie lesbar; die Datei wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 is not a picture that can be read; it was not published.</source>
        <translation>%1 ist kein lesbares Bild; die Datei wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 is not a sound that browsers play; it was not published.</source>
        <translation>%1 ist kein Klang, den Browser abspielen; die Datei wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 is too large to read safely; it was not published.</source>
        <translation>%1 ist zu groß, um sicher gelesen zu werden; die Datei wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 (%2 pixels) is too large to read safely; it was not published.</source>
        <translation>%1 (%2 Pixel) ist zu groß, um sicher gelesen zu werden; die Datei wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 took too long to read; it was not published.</source>
        <translation>Das Lesen von %1 dauerte zu lange; die Datei wurde nicht veröffentlicht.</translation>
    </message>
    <message>
        <source>%1 changed while it was read; it was not published. Publish again once it is complete.</source>
        <translation>%1 hat sich beim Lesen geändert; die Datei wurde nicht veröffentlicht. Veröffentlichen Sie erneut, sobald sie vollständig ist.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is named by the folder&apos;s list of published files, but Corvanta cannot tell it from a file of yours; it was left as it is.</source>
        <translation>%1 steht in der Liste der veröffentlichten Dateien dieses Ordners, aber Corvanta kann sie nicht von einer Ihrer Dateien unterscheiden; sie wurde nicht verändert.</translation>
    </message>
    <message numerus="yes">
        <source>Pictures without a text alternative, marked decorative: %n.</source>
        <translation>
            <numerusform>Bilder ohne Textalternative, als Schmuck markiert: %n.</numerusform>
            <numerusform>Bilder ohne Textalternative, als Schmuck markiert: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Publishing was stopped. The page in the folder &quot;%1&quot; is as it was.</source>
        <translation>Das Veröffentlichen wurde angehalten. Die Seite im Ordner „%1“ ist unverändert.</translation>
    </message>
    <message>
        <source>The animation was not published: %1 of its pictures cannot be found. Find them with Find Missing Pictures... on the Animator page, or take them out of the image list, then publish again. Looked for:</source>
        <extracomment>%1 is a count; the places looked at follow, one a line.</extracomment>
        <translation>Die Animation wurde nicht veröffentlicht: %1 ihrer Bilder sind nicht zu finden. Suchen Sie sie mit „Fehlende Bilder suchen...“ auf der Seite „Animator“, oder nehmen Sie sie aus der Bilderliste, und veröffentlichen Sie dann erneut. Gesucht unter:</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>a double quote</source>
        <translation>ein doppeltes Anführungszeichen</translation>
    </message>
    <message>
        <source>a bar &quot;|&quot;</source>
        <translation>einen senkrechten Strich „|“</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>a broken character</source>
        <translation>ein ungültiges Zeichen</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>ein NUL-Zeichen</translation>
    </message>
    <message>
        <source>%1 holds %2, which an animation file cannot store.</source>
        <extracomment>%1 names the field (&quot;The width&quot;, &quot;Row 3: the pause&quot;), %2 what it holds (&quot;a line break&quot;).</extracomment>
        <translation>%1 enthält %2, was eine Animationsdatei nicht speichern kann.</translation>
    </message>
    <message>
        <source>The width</source>
        <translation>Die Breite</translation>
    </message>
    <message>
        <source>The height</source>
        <translation>Die Höhe</translation>
    </message>
    <message>
        <source>The image directory</source>
        <translation>Das Bildverzeichnis</translation>
    </message>
    <message>
        <source>The sound directory</source>
        <translation>Das Klangverzeichnis</translation>
    </message>
    <message>
        <source>The loop text</source>
        <translation>Der Wiederholungstext</translation>
    </message>
    <message>
        <source>the image name</source>
        <translation>der Bildname</translation>
    </message>
    <message>
        <source>the pause</source>
        <translation>die Pause</translation>
    </message>
    <message>
        <source>the transition</source>
        <translation>der Übergang</translation>
    </message>
    <message>
        <source>the URL</source>
        <translation>die URL</translation>
    </message>
    <message>
        <source>the sound</source>
        <translation>der Klang</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The record</source>
        <translation>Der Datensatz</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 is not an animation file (it holds NUL bytes, which no text holds); it was not loaded.</source>
        <translation>%1 ist keine Animationsdatei (sie enthält NUL-Bytes, die in keinem Text vorkommen); sie wurde nicht geladen.</translation>
    </message>
    <message>
        <source>%1 holds %2 images; at most %3 can be loaded.</source>
        <translation>%1 enthält %2 Bilder; höchstens %3 können geladen werden.</translation>
    </message>
    <message>
        <source>The animation could not be saved to &quot;%1&quot;: %2</source>
        <translation>Die Animation konnte nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The animation could not be read from &quot;%1&quot;: %2</source>
        <translation>Die Animation konnte nicht aus „%1“ gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is %1, not a regular file.</source>
        <translation>es ist %1, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than any animation (%2 MB); it was not loaded.</source>
        <translation>„%1“ ist größer als jede Animation (%2 MB); die Datei wurde nicht geladen.</translation>
    </message>
    <message>
        <source>the picture&apos;s description</source>
        <translation>die Bildbeschreibung</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>%1 cannot be made.</source>
        <translation>%1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be locked.</source>
        <translation>%1 kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Typewriter Text</source>
        <translation>Schreibmaschinentext</translation>
    </message>
    <message>
        <source>Corvanta was closed without saving &quot;%1&quot; (changed %2). Recover the changes?</source>
        <extracomment>%1 names the animation file (&quot;holiday.kva&quot;), %2 when it changed (&quot;14:32&quot;).</extracomment>
        <translation>Corvanta wurde beendet, ohne „%1“ zu speichern (geändert %2). Die Änderungen wiederherstellen?</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Not Now</source>
        <translation>&amp;Nicht jetzt</translation>
    </message>
</context>
<context>
    <name>SaveFileName</name>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Do you want to replace it?</source>
        <translation>Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>Transitions</name>
    <message>
        <source>Direction:</source>
        <translation>Richtung:</translation>
    </message>
    <message>
        <source>This causes the applet to randomly pick a transition.</source>
        <translation>Das Applet wählt zufällig einen Übergang aus.</translation>
    </message>
    <message>
        <source>Expand from:</source>
        <translation>Ausdehnen von:</translation>
    </message>
    <message>
        <source>Causes the new image to start at a point and slowly &apos;grow&apos; so that it covers the old frame.</source>
        <translation>Das neue Bild beginnt an einem Punkt und „wächst“ langsam, bis es das alte Bild bedeckt.</translation>
    </message>
    <message>
        <source>This is the default transition which simply writes the new image right overtop the old image.</source>
        <translation>Der Standardübergang: Das neue Bild wird einfach über das alte Bild gezeichnet.</translation>
    </message>
    <message>
        <source>Scroll In from:</source>
        <translation>Hereinrollen von:</translation>
    </message>
    <message>
        <source>Causes the new image to slide in slowly from a particular direction pushing the existing picture out of the frame.</source>
        <translation>Das neue Bild gleitet langsam aus einer bestimmten Richtung herein und schiebt das vorhandene Bild aus dem Rahmen.</translation>
    </message>
    <message>
        <source>Shrink down to:</source>
        <translation>Schrumpfen auf:</translation>
    </message>
    <message>
        <source>Causes the existing image to collapse to a point, revealing the new image.</source>
        <translation>Das vorhandene Bild schrumpft auf einen Punkt zusammen und gibt das neue Bild frei.</translation>
    </message>
    <message>
        <source>Causes the border of the image frame to close over the old image completely then open up, revealing the next image.</source>
        <translation>Der Rand des Bildrahmens schließt sich ganz über dem alten Bild und öffnet sich dann wieder für das nächste Bild.</translation>
    </message>
    <message>
        <source>Slide In from:</source>
        <translation>Hineingleiten von:</translation>
    </message>
    <message>
        <source>Causes the new image to slide in slowly from a particular direction and cover the existing image.</source>
        <translation>Das neue Bild gleitet langsam aus einer bestimmten Richtung herein und bedeckt das vorhandene Bild.</translation>
    </message>
    <message>
        <source>Slide Out to:</source>
        <translation>Hinausgleiten nach:</translation>
    </message>
    <message>
        <source>Causes the existing image to slide out slowly in a particular direction uncovering the new image.</source>
        <translation>Das vorhandene Bild gleitet langsam in eine bestimmte Richtung hinaus und gibt das neue Bild frei.</translation>
    </message>
    <message>
        <source>Squish to:</source>
        <translation>Zusammendrücken nach:</translation>
    </message>
    <message>
        <source>Causes the new image to &apos;squish&apos; out the old image.</source>
        <translation>Das neue Bild drückt das alte Bild „zusammen“.</translation>
    </message>
    <message>
        <source>1-Northwest corner</source>
        <translation>1-Nordwestecke</translation>
    </message>
    <message>
        <source>2-North edge</source>
        <translation>2-Nordrand</translation>
    </message>
    <message>
        <source>3-Northeast corner</source>
        <translation>3-Nordostecke</translation>
    </message>
    <message>
        <source>4-East edge</source>
        <translation>4-Ostrand</translation>
    </message>
    <message>
        <source>5-Southeast corner</source>
        <translation>5-Südostecke</translation>
    </message>
    <message>
        <source>6-South edge</source>
        <translation>6-Südrand</translation>
    </message>
    <message>
        <source>7-Southwest corner</source>
        <translation>7-Südwestecke</translation>
    </message>
    <message>
        <source>8-West edge</source>
        <translation>8-Westrand</translation>
    </message>
    <message>
        <source>r-Random location</source>
        <translation>r-Zufällige Stelle</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>The Applet %1 &quot;%2&quot; is neither a number of pixels (such as 320) nor a percentage (such as 50%).</source>
        <extracomment>%1 is &quot;Width&quot; or &quot;Height&quot;, %2 the text typed for it.</extracomment>
        <translation>Die Applet-%1 „%2“ ist weder eine Anzahl Pixel (etwa 320) noch ein Prozentwert (etwa 50%).</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
</context>
<context>
    <name>corvanta::About</name>
    <message>
        <source>About Corvanta</source>
        <translation>Über Corvanta</translation>
    </message>
    <message>
        <source>Applet HTML for web authors
Version %1</source>
        <translation>Applet-HTML für Webautoren
Version %1</translation>
    </message>
    <message>
        <source>Made by the Corvanta developers</source>
        <translation>Entwickelt von den Corvanta-Entwicklern</translation>
    </message>
    <message>
        <source>Proprietary software: all rights reserved.</source>
        <translation>Proprietäre Software: alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source></source>
        <comment>The About window.</comment>
        <translation></translation>
    </message>
</context>
<context>
    <name>corvanta::AnimationFiles</name>
    <message>
        <source>All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva</source>
        <translation>Alle Dateien (*.*)|*.*|Corvanta-Animation (*.kva)|*.kva</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Vessany Animation (*.kva)|*.kva</source>
        <translation>Alle Dateien (*.*)|*.*|Vessany-Animation (*.kva)|*.kva</translation>
    </message>
    <message>
        <source>Do you want to save this animation before loading another one?</source>
        <translation>Möchten Sie diese Animation speichern, bevor Sie eine andere laden?</translation>
    </message>
    <message>
        <source>Load Animation</source>
        <translation>Animation laden</translation>
    </message>
    <message>
        <source>The animation was not loaded.</source>
        <translation>Die Animation wurde nicht geladen.</translation>
    </message>
    <message>
        <source>Do you want to save this animation before starting a new one?</source>
        <translation>Möchten Sie diese Animation speichern, bevor Sie eine neue beginnen?</translation>
    </message>
    <message>
        <source>Do you want to save this animation before exiting?</source>
        <translation>Möchten Sie diese Animation vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Save Animation</source>
        <translation>Animation speichern</translation>
    </message>
    <message>
        <source>The animation was not saved.</source>
        <translation>Die Animation wurde nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>corvanta::AnimationModel</name>
    <message>
        <source>Animation Image List:</source>
        <translation>Bilderliste der Animation:</translation>
    </message>
    <message>
        <source>Pause:</source>
        <translation>Pause:</translation>
    </message>
    <message>
        <source>Transistion:</source>
        <translation>Übergang:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Klang:</translation>
    </message>
</context>
<context>
    <name>corvanta::AnimatorPage</name>
    <message>
        <source>&lt;---  &amp;Add to Image List</source>
        <translation>&lt;---  Zur Bilderliste hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Edit Image List</source>
        <translation>Bilderliste bearbeiten</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;Deselect</source>
        <translation>A&amp;uswahl aufheben</translation>
    </message>
    <message>
        <source>C&amp;lear All</source>
        <translation>Alle en&amp;tfernen</translation>
    </message>
    <message>
        <source>Set &amp;Properties</source>
        <translation>Eigenschaften &amp;festlegen</translation>
    </message>
    <message>
        <source>Animation info</source>
        <translation>Animationsangaben</translation>
    </message>
    <message>
        <source>Directory where images will reside:</source>
        <translation>Verzeichnis der Bilder:</translation>
    </message>
    <message>
        <source>Directory where sounds will reside:</source>
        <translation>Verzeichnis der Klänge:</translation>
    </message>
    <message>
        <source>Loop the animation:</source>
        <translation>Animation wiederholen:</translation>
    </message>
    <message>
        <source>Applet Width:</source>
        <translation>Applet-Breite:</translation>
    </message>
    <message>
        <source>Applet Height:</source>
        <translation>Applet-Höhe:</translation>
    </message>
    <message>
        <source>Load Animation</source>
        <translation>Animation laden</translation>
    </message>
    <message>
        <source>&amp;New Animation</source>
        <translation>&amp;Neue Animation</translation>
    </message>
    <message>
        <source>&amp;Save Animation</source>
        <translation>Animation &amp;speichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>HTML&amp;5...</source>
        <translation>HTML&amp;5...</translation>
    </message>
    <message>
        <source>The animation as an HTML5 web page fragment</source>
        <translation>Die Animation als HTML5-Fragment für eine Webseite</translation>
    </message>
    <message>
        <source>Load an animation file (Ctrl+O)</source>
        <translation>Eine Animationsdatei laden (Strg+O)</translation>
    </message>
    <message>
        <source>Start a new animation (Ctrl+N)</source>
        <translation>Eine neue Animation beginnen (Strg+N)</translation>
    </message>
    <message>
        <source>Copy the applet HTML and save the animation (Ctrl+S saves the file alone)</source>
        <translation>Den Applet-HTML-Code kopieren und die Animation speichern (Strg+S speichert nur die Datei)</translation>
    </message>
    <message>
        <source>Exit the program (Ctrl+Q)</source>
        <translation>Das Programm beenden (Strg+Q)</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Enter a positive number for Applet %1.</source>
        <translation>Geben Sie für die Applet-%1 eine positive Zahl ein.</translation>
    </message>
    <message>
        <source>A copy of the applet HTML code has been copied to the Windows Clipboard.   Paste it into any HTML document.</source>
        <translation>Eine Kopie des Applet-HTML-Codes wurde in die Windows-Zwischenablage kopiert.   Fügen Sie sie in ein beliebiges HTML-Dokument ein.</translation>
    </message>
    <message>
        <source>Every picture of the animation is found.</source>
        <translation>Alle Bilder der Animation sind gefunden.</translation>
    </message>
    <message>
        <source>Find Missing Pictures</source>
        <translation>Fehlende Bilder suchen</translation>
    </message>
    <message>
        <source>Pictures found in &quot;%1&quot;: %2 of %3.</source>
        <extracomment>%1 pictures of %2 missing ones were found.</extracomment>
        <translation>In „%1“ gefundene Bilder: %2 von %3.</translation>
    </message>
    <message>
        <source>Still missing:</source>
        <translation>Weiterhin fehlend:</translation>
    </message>
    <message>
        <source>Pictures of this animation are not where they were: %1 of %2.</source>
        <translation>Bilder dieser Animation sind nicht mehr dort, wo sie waren: %1 von %2.</translation>
    </message>
    <message>
        <source>&amp;Find Missing Pictures...</source>
        <translation>&amp;Fehlende Bilder suchen...</translation>
    </message>
    <message>
        <source>Finds the pictures of the list that are not where they were, in a folder you choose</source>
        <translation>Sucht die Bilder der Liste, die nicht mehr dort sind, wo sie waren, in einem Ordner Ihrer Wahl</translation>
    </message>
    <message>
        <source>Find Them...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>corvanta::Drives</name>
    <message>
        <source>Drive I/O error.</source>
        <translation>Ein-/Ausgabefehler des Laufwerks.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Drive not ready.</source>
        <translation>Laufwerk nicht bereit.</translation>
    </message>
</context>
<context>
    <name>corvanta::FolderBrowser</name>
    <message>
        <source>GIF or JPEG Files:</source>
        <translation>GIF- oder JPEG-Dateien:</translation>
    </message>
    <message>
        <source>Directories:</source>
        <translation>Verzeichnisse:</translation>
    </message>
</context>
<context>
    <name>corvanta::HelpWindow</name>
    <message>
        <source>Corvanta Help</source>
        <translation>Corvanta-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Word or phrase</source>
        <translation>Wort oder Wortgruppe</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>V&amp;orheriges</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächstes</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>corvanta::ImageListDrops</name>
    <message>
        <source>Only GIF and JPEG files can be added to the image list. These were left out:</source>
        <translation>Nur GIF- und JPEG-Dateien können in die Bilderliste aufgenommen werden. Diese wurden ausgelassen:</translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>und %n weitere.</numerusform>
            <numerusform>und %n weitere.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvanta::ImageListEditing</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Ausschneiden	Strg+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Strg+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation>&amp;Löschen	Entf</translation>
    </message>
    <message>
        <source>D&amp;eselect</source>
        <translation>Auswahl auf&amp;heben</translation>
    </message>
    <message>
        <source>C&amp;lear All</source>
        <translation>Alle en&amp;tfernen</translation>
    </message>
    <message>
        <source>Set P&amp;roperties...</source>
        <translation>Ei&amp;genschaften festlegen...</translation>
    </message>
</context>
<context>
    <name>corvanta::ImgProps</name>
    <message>
        <source>Enter a number greater than -3 for Pauses.</source>
        <translation>Geben Sie für Pausen eine Zahl größer als -3 ein.</translation>
    </message>
    <message>
        <source>Use -1 to pause until user clicks mouse on animation.</source>
        <translation>Mit -1 wartet die Animation, bis der Benutzer mit der Maus auf sie klickt.</translation>
    </message>
    <message>
        <source>Use -2 to pause until user moves mouse over animation.</source>
        <translation>Mit -2 wartet die Animation, bis der Benutzer die Maus über sie bewegt.</translation>
    </message>
    <message>
        <source>Image Properties</source>
        <translation>Bildeigenschaften</translation>
    </message>
    <message>
        <source>Pause until user clicks mouse on image</source>
        <translation>Warten, bis der Benutzer auf das Bild klickt</translation>
    </message>
    <message>
        <source>Pauses</source>
        <translation>Pausen</translation>
    </message>
    <message>
        <source>Pause after image is loaded (ms):</source>
        <translation>Pause nach dem Laden des Bildes (ms):</translation>
    </message>
    <message>
        <source>Default is 100 ms.</source>
        <translation>Standard sind 100 ms.</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Richtung:</translation>
    </message>
    <message>
        <source>Transitions</source>
        <translation>Übergänge</translation>
    </message>
    <message>
        <source>Transition to next image:</source>
        <translation>Übergang zum nächsten Bild:</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Type URL to link this image to:</source>
        <translation>URL, auf die dieses Bild verweisen soll:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>Enter sound file to play when image loads:</source>
        <translation>Klangdatei, die beim Laden des Bildes abgespielt wird:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|AU Files (*.au)|*.au</source>
        <translation>Alle Dateien (*.*)|*.*|AU-Dateien (*.au)|*.au</translation>
    </message>
    <message>
        <source>Describe this picture for people who cannot see it</source>
        <translation>Beschreiben Sie dieses Bild für Menschen, die es nicht sehen können</translation>
    </message>
    <message>
        <source></source>
        <comment>The Image Properties dialog: the pause, transition, link and sound of one picture of the image list.</comment>
        <translation></translation>
    </message>
</context>
<context>
    <name>corvanta::LivePreview</name>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Plays the HTML5 fragment as a browser shows it, following your changes (F5)</source>
        <translation>Spielt das HTML5-Fragment so ab, wie ein Browser es zeigt, und folgt Ihren Änderungen (F5)</translation>
    </message>
    <message>
        <source>Preview - %1</source>
        <translation>Vorschau - %1</translation>
    </message>
</context>
<context>
    <name>corvanta::MissingPictureDelegate</name>
    <message>
        <source>Not found: %1</source>
        <translation>Nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Starts again from the beginning</source>
        <translation>Beginnt wieder von vorn</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Shows the image (or character) before, paused</source>
        <translation>Zeigt das vorige Bild (oder Zeichen), angehalten</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Pauses or plays</source>
        <translation>Hält an oder spielt ab</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Shows the next image (or character), paused</source>
        <translation>Zeigt das nächste Bild (oder Zeichen), angehalten</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Starting the preview...</source>
        <translation>Die Vorschau wird gestartet...</translation>
    </message>
    <message>
        <source>The preview engine could not be started.</source>
        <translation>Die Vorschau-Engine konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The preview page could not be loaded.</source>
        <translation>Die Vorschauseite konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Image %1, pass %2, %3</source>
        <translation>Bild %1, Durchlauf %2, %3</translation>
    </message>
    <message>
        <source>Characters: %1, pass %2, %3</source>
        <translation>Zeichen: %1, Durchlauf %2, %3</translation>
    </message>
    <message>
        <source>playing</source>
        <extracomment>A player&apos;s state, shown after &quot;Image %1, pass %2,&quot; in the preview.</extracomment>
        <translation>spielt</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>waiting-click</source>
        <translation>wartet auf Klick</translation>
    </message>
    <message>
        <source>waiting-pointer</source>
        <translation>wartet auf Mauszeiger</translation>
    </message>
    <message>
        <source>static</source>
        <translation>steht</translation>
    </message>
    <message>
        <source>typing</source>
        <translation>schreibt</translation>
    </message>
    <message>
        <source>resting</source>
        <translation>ruht</translation>
    </message>
    <message>
        <source>done</source>
        <translation>fertig</translation>
    </message>
    <message>
        <source>Corvanta runs as the administrator (root). The browser engine does not run as root with its protection on, and Corvanta does not turn that protection off for pictures from anywhere on this computer. Start Corvanta as your own user, or open the animation in your browser.</source>
        <translation>Corvanta läuft als Administrator (root). Die Browser-Engine läuft als root nicht mit eingeschaltetem Schutz, und Corvanta schaltet diesen Schutz für Bilder von irgendwo auf diesem Computer nicht ab. Starten Sie Corvanta als Ihr eigener Benutzer, oder öffnen Sie die Animation in Ihrem Browser.</translation>
    </message>
    <message>
        <source>A part of the browser engine is missing: %1</source>
        <translation>Ein Teil der Browser-Engine fehlt: %1</translation>
    </message>
    <message>
        <source>The preview stopped.</source>
        <translation>Die Vorschau wurde beendet.</translation>
    </message>
    <message>
        <source>&amp;Open in Browser</source>
        <translation>Im Browser ö&amp;ffnen</translation>
    </message>
</context>
<context>
    <name>corvanta::PublishAction</name>
    <message>
        <source>Publish...</source>
        <translation>Veröffentlichen...</translation>
    </message>
    <message>
        <source>Write the animation as a folder for the web: the page with its pictures and sounds</source>
        <translation>Die Animation als Ordner für das Web schreiben: die Seite mit ihren Bildern und Klängen</translation>
    </message>
    <message>
        <source>Publish to Folder</source>
        <translation>In Ordner veröffentlichen</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Publishing the animation to %1...
Pictures done: %2 of %3</source>
        <translation>Die Animation wird in %1 veröffentlicht...
Fertige Bilder: %2 von %3</translation>
    </message>
    <message>
        <source>Publishing the animation to %1...</source>
        <translation>Die Animation wird in %1 veröffentlicht...</translation>
    </message>
    <message>
        <source>The animation could not be published in the folder &quot;%1&quot;.</source>
        <translation>Die Animation konnte nicht im Ordner „%1“ veröffentlicht werden.</translation>
    </message>
    <message>
        <source>The reason is not known.</source>
        <translation>Der Grund ist nicht bekannt.</translation>
    </message>
    <message>
        <source>These pictures have no description for people who cannot see them, so the page treats them as decoration:</source>
        <translation>Diese Bilder haben keine Beschreibung für Menschen, die sie nicht sehen können; die Seite behandelt sie daher als Schmuck:</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvanta::RecoveryKeeper</name>
    <message>
        <source>Unsaved work is not protected against a crash: %1</source>
        <translation>Ungespeicherte Arbeit ist nicht vor einem Absturz geschützt: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RowPicture</name>
    <message>
        <source>Not found: %1</source>
        <translation>Nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Thumbnails</name>
    <message>
        <source>%1 x %2</source>
        <translation>%1 × %2</translation>
    </message>
</context>
<context>
    <name>corvanta::TypewriterPage</name>
    <message>
        <source>This must be a positive value.</source>
        <translation>Dies muss ein positiver Wert sein.</translation>
    </message>
    <message>
        <source>A copy of the applet HTML code has been copied to the Windows Clipboard.   Paste it into any HTML document.</source>
        <translation>Eine Kopie des Applet-HTML-Codes wurde in die Windows-Zwischenablage kopiert.   Fügen Sie sie in ein beliebiges HTML-Dokument ein.</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg;*.jpeg</source>
        <translation>Alle Dateien (*.*)|*.*|GIF-Dateien (*.gif)|*.gif|JPG-Dateien (*.jpg)|*.jpg;*.jpeg</translation>
    </message>
    <message>
        <source>This is the text that will be typewritten in the applet.</source>
        <translation>Dies ist der Text, den das Applet wie eine Schreibmaschine schreibt.</translation>
    </message>
    <message>
        <source>This sets the font of the typewritten text in the applet.</source>
        <translation>Hier legen Sie die Schriftart des geschriebenen Textes im Applet fest.</translation>
    </message>
    <message>
        <source>This allows you to browse for an available font to be used in your applet.</source>
        <translation>Hier können Sie eine verfügbare Schriftart für Ihr Applet auswählen.</translation>
    </message>
    <message>
        <source>This sets the size of the typewritten text in the applet.</source>
        <translation>Hier legen Sie die Größe des geschriebenen Textes im Applet fest.</translation>
    </message>
    <message>
        <source>This sets the color of the typewritten text.</source>
        <translation>Hier legen Sie die Farbe des geschriebenen Textes fest.</translation>
    </message>
    <message>
        <source>This sets the background image of the applet.  The typewriter text will type over this image.</source>
        <translation>Hier legen Sie das Hintergrundbild des Applets fest.  Der Text wird über dieses Bild geschrieben.</translation>
    </message>
    <message>
        <source>This allows you to browse for a background image for your applet.</source>
        <translation>Hier können Sie ein Hintergrundbild für Ihr Applet auswählen.</translation>
    </message>
    <message>
        <source>This controls how many times the applet will loop.  A value of zero will loop the applet indefinitely.</source>
        <translation>Hier legen Sie fest, wie oft das Applet wiederholt wird.  Bei null wird es endlos wiederholt.</translation>
    </message>
    <message>
        <source>This sets the width of the applet in pixels.</source>
        <translation>Hier legen Sie die Breite des Applets in Pixeln fest.</translation>
    </message>
    <message>
        <source>This sets the height of the applet in pixels.</source>
        <translation>Hier legen Sie die Höhe des Applets in Pixeln fest.</translation>
    </message>
    <message>
        <source>This sets the speed of the of typing.  A low number (like 20) is a faster speed, while a higher number (like 2000) is slower.  The default speed is 100.</source>
        <translation>Hier legen Sie die Schreibgeschwindigkeit fest.  Eine kleine Zahl (etwa 20) schreibt schneller, eine größere Zahl (etwa 2000) langsamer.  Der Standardwert ist 100.</translation>
    </message>
    <message>
        <source>Text Properties</source>
        <translation>Texteigenschaften</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Text Color:</source>
        <translation>Textfarbe:</translation>
    </message>
    <message>
        <source>Input the text you wish to scroll:</source>
        <translation>Geben Sie den Text ein, der geschrieben werden soll:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Applet Properties</source>
        <translation>Applet-Eigenschaften</translation>
    </message>
    <message>
        <source>Backgroud Color:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Loop the animation:</source>
        <translation>Animation wiederholen:</translation>
    </message>
    <message>
        <source>Backgroud Image:</source>
        <translation>Hintergrundbild:</translation>
    </message>
    <message>
        <source>Applet Height:</source>
        <translation>Applet-Höhe:</translation>
    </message>
    <message>
        <source>Applet Width:</source>
        <translation>Applet-Breite:</translation>
    </message>
    <message>
        <source>Speed of Typing:</source>
        <translation>Schreibgeschwindigkeit:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>HTML&amp;5...</source>
        <translation>HTML&amp;5...</translation>
    </message>
    <message>
        <source>The typewriter text as an HTML5 web page fragment</source>
        <translation>Der Schreibmaschinentext als HTML5-Fragment für eine Webseite</translation>
    </message>
    <message>
        <source>This sets the color of the applet background behind the typewritten text.</source>
        <translation>Hier legen Sie die Farbe des Applet-Hintergrunds hinter dem geschriebenen Text fest.</translation>
    </message>
</context>
<context>
    <name>corvanta::TypewriterTextBox</name>
    <message>
        <source>The text box holds at most 10,000 characters; the rest of the text was left out.</source>
        <translation>Das Textfeld fasst höchstens 10.000 Zeichen; der Rest des Textes wurde ausgelassen.</translation>
    </message>
</context>
<context>
    <name>corvanta::VizuZedoDizid</name>
    <message>
        <source>&amp;Animator</source>
        <translation>&amp;Animator</translation>
    </message>
    <message>
        <source>&amp;Dynamic Button</source>
        <translation>&amp;Dynamische Schaltfläche</translation>
    </message>
    <message>
        <source>S&amp;wirly Text</source>
        <translation>&amp;Wirbeltext</translation>
    </message>
    <message>
        <source>&amp;Typewriter Text</source>
        <translation>Schreib&amp;maschinentext</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Load Animation...</source>
        <translation>Animation &amp;laden...</translation>
    </message>
    <message>
        <source>&amp;New Animation</source>
        <translation>&amp;Neue Animation</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <extracomment>%1 is the animation file&apos;s name, %2 the program&apos;s caption; [*] stands where the platform shows that there are unsaved changes.</extracomment>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source></source>
        <comment>The main window: its menus, its title and the messages of the file actions it starts.</comment>
        <translation></translation>
    </message>
</context>
<context>
    <name>corvanta::WebPageDialog</name>
    <message>
        <source>HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*</source>
        <extracomment>A file dialog&apos;s filter: names and patterns, each followed by a bar; only the names change.</extracomment>
        <translation>HTML-Dateien (*.html;*.htm)|*.html;*.htm|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Web Page (HTML5)</source>
        <translation>Webseite (HTML5)</translation>
    </message>
    <message>
        <source>This HTML5 fragment plays the same in current browsers, without Java. Paste it into any web page, beside or instead of the applet HTML.</source>
        <translation>Dieses HTML5-Fragment spielt in aktuellen Browsern genauso ab, ohne Java. Fügen Sie es in eine beliebige Webseite ein, neben oder anstelle des Applet-HTML-Codes.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save Page As...</source>
        <translation>Seite &amp;speichern unter...</translation>
    </message>
    <message>
        <source>&amp;Open in Browser</source>
        <translation>Im Browser ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copied to the clipboard.</source>
        <translation>In die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Save Page As</source>
        <translation>Seite speichern unter</translation>
    </message>
    <message>
        <source>The page could not be saved: %1</source>
        <translation>Die Seite konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The page for the browser could not be written: %1</source>
        <translation>Die Seite für den Browser konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>No web browser could be started to show the page.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um die Seite zu zeigen.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>A page in %1 will not find these pictures beside it: %2. Copy them there, or use Publish..., which copies them.</source>
        <translation>Eine Seite in %1 findet diese Bilder nicht neben sich: %2. Kopieren Sie sie dorthin, oder verwenden Sie „Veröffentlichen...“, das sie mitkopiert.</translation>
    </message>
    <message>
        <source>The page was saved.</source>
        <translation>Die Seite wurde gespeichert.</translation>
    </message>
</context>
</TS>
