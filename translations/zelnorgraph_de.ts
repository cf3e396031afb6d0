<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>AlarmNotice</name>
    <message>
        <source>Stop process</source>
        <translation>Vorgang stoppen</translation>
    </message>
    <message>
        <source>Alarm on port %1</source>
        <translation>Alarm an Port %1</translation>
    </message>
    <message>
        <source>The stop command went to the device.</source>
        <translation>Der Stoppbefehl wurde an das Gerät gesendet.</translation>
    </message>
    <message>
        <source>Nothing was sent: no device feeds this window any more.</source>
        <translation>Nichts gesendet: Kein Gerät liefert mehr Daten an dieses Fenster.</translation>
    </message>
</context>
<context>
    <name>AlarmText</name>
    <message>
        <source>Alarm on port %1: cell spread %2 mV</source>
        <translation>Alarm an Port %1: Zellendifferenz %2 mV</translation>
    </message>
    <message>
        <source>Alarm on port %1: temperature %2 °C</source>
        <translation>Alarm an Port %1: Temperatur %2 °C</translation>
    </message>
    <message>
        <source>Port %1, window %2: the cells are %3 mV apart, more than %4 mV.</source>
        <translation>Port %1, Fenster %2: Die Zellen liegen %3 mV auseinander, mehr als %4 mV.</translation>
    </message>
    <message>
        <source>Port %1, window %2: the temperature is %3 °C, more than %4 °C.</source>
        <translation>Port %1, Fenster %2: Die Temperatur beträgt %3 °C, mehr als %4 °C.</translation>
    </message>
</context>
<context>
    <name>AxisUnit</name>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>mΩ</source>
        <translation>mΩ</translation>
    </message>
    <message>
        <source>mV/min</source>
        <translation>mV/min</translation>
    </message>
    <message>
        <source>mAh</source>
        <translation>mAh</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
</context>
<context>
    <name>CapacityDisplay</name>
    <message>
        <source>Zelnor - capacity comparison</source>
        <translation>Zelnor - Kapazitätsvergleich</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Draws the runs of battery chargers and cell balancers.</source>
        <translation>Stellt die Abläufe von Akkuladegeräten und Zellenbalancern grafisch dar.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Language of the program for this run: %1. The system&apos;s language by default.</source>
        <translation>Sprache des Programms für diesen Start: %1. Standardmäßig die Sprache des Systems.</translation>
    </message>
    <message>
        <source>LANG</source>
        <translation>SPRACHE</translation>
    </message>
    <message>
        <source>Listen on this serial port too, for this run only: a port the system lists (ttyUSB0) or the path of a device (/dev/pts/5). May be given more than once.</source>
        <translation>Überwacht auch diesen seriellen Port, nur für diesen Start: einen Port, den das System auflistet (ttyUSB0), oder den Pfad eines Geräts (/dev/pts/5). Kann mehrmals angegeben werden.</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>Write the records of FILE as a CSV table to OUT and end, without a window.</source>
        <translation>Schreibt die Datensätze von FILE als CSV-Tabelle nach OUT und beendet sich, ohne Fenster.</translation>
    </message>
    <message>
        <source>OUT.csv</source>
        <translation>OUT.csv</translation>
    </message>
    <message>
        <source>Draw the graph of FILE into a PNG image OUT and end, without a window.</source>
        <translation>Zeichnet das Diagramm von FILE in ein PNG-Bild OUT und beendet sich, ohne Fenster.</translation>
    </message>
    <message>
        <source>OUT.png</source>
        <translation>OUT.png</translation>
    </message>
    <message>
        <source>Draw the graph of FILE into an SVG drawing OUT and end, without a window.</source>
        <translation>Zeichnet das Diagramm von FILE in eine SVG-Zeichnung OUT und beendet sich, ohne Fenster.</translation>
    </message>
    <message>
        <source>OUT.svg</source>
        <translation>OUT.svg</translation>
    </message>
    <message>
        <source>Size of the exported graph in pixels, from %1 to %2 (default %3).</source>
        <translation>Größe des exportierten Diagramms in Pixeln, von %1 bis %2 (Standard %3).</translation>
    </message>
    <message>
        <source>WxH</source>
        <translation>BxH</translation>
    </message>
    <message>
        <source>Data file to open, each into a window of its own; the one data file to export.</source>
        <translation>Zu öffnende Datendateien, jede in einem eigenen Fenster; beim Export die eine Datendatei.</translation>
    </message>
    <message>
        <source>There is no serial port &quot;%1&quot;.</source>
        <translation>Es gibt keinen seriellen Port „%1“.</translation>
    </message>
    <message>
        <source>--%1 may be given only once.</source>
        <translation>--%1 darf nur einmal angegeben werden.</translation>
    </message>
    <message>
        <source>The language &quot;%1&quot; is not one of %2.</source>
        <translation>Die Sprache „%1“ gibt es nicht; möglich sind: %2.</translation>
    </message>
    <message>
        <source>--size goes with --export-png or --export-svg.</source>
        <translation>--size gehört zu --export-png oder --export-svg.</translation>
    </message>
    <message>
        <source>--port does not go with an export.</source>
        <translation>--port passt nicht zu einem Export.</translation>
    </message>
    <message>
        <source>An export takes exactly one data file.</source>
        <translation>Ein Export braucht genau eine Datendatei.</translation>
    </message>
    <message>
        <source>The size &quot;%1&quot; is not WIDTHxHEIGHT from %2 to %3.</source>
        <translation>Die Größe „%1“ ist nicht BxH im Bereich von %2 bis %3.</translation>
    </message>
    <message>
        <source>--%1 needs the name of a file.</source>
        <translation>--%1 braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--%1 would overwrite the data file %2.</source>
        <translation>--%1 würde die Datendatei %2 überschreiben.</translation>
    </message>
    <message>
        <source>--%1 and --%2 would write the same file %3.</source>
        <translation>--%1 und --%2 würden dieselbe Datei %3 schreiben.</translation>
    </message>
    <message>
        <source>Write the program&apos;s debug lines to the error output.</source>
        <translation>Gibt die Debug-Meldungen des Programms auf der Fehlerausgabe aus.</translation>
    </message>
</context>
<context>
    <name>CommandLineExport</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>DataDisplay</name>
    <message>
        <source>Zelnor - Data Display</source>
        <translation>Zelnor - Datenanzeige</translation>
    </message>
    <message>
        <source>Vc</source>
        <translation>Vc</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>mV/min</source>
        <translation>mV/min</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Ah</source>
        <translation>Ah</translation>
    </message>
    <message>
        <source>V avg</source>
        <translation>V Ø</translation>
    </message>
    <message>
        <source>Ah max</source>
        <translation>Ah max</translation>
    </message>
    <message>
        <source>V max</source>
        <translation>V max</translation>
    </message>
    <message>
        <source>V delta</source>
        <translation>V delta</translation>
    </message>
    <message>
        <source>V min</source>
        <translation>V min</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Entladen</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formieren</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>cell %1</source>
        <translation>Nr. %1</translation>
    </message>
    <message>
        <source>Ri avg</source>
        <translation>Ri Ø</translation>
    </message>
    <message>
        <source>Ri</source>
        <translation>Ri</translation>
    </message>
    <message>
        <source>%
Ri delta</source>
        <translation>%
Ri delta</translation>
    </message>
    <message>
        <source>Ri max</source>
        <translation>Ri max</translation>
    </message>
    <message>
        <source>Ri min</source>
        <translation>Ri min</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DialogPreferences</name>
    <message>
        <source>Zelnor - preferences</source>
        <translation>Zelnor - Einstellungen</translation>
    </message>
    <message>
        <source>Device path, such as /dev/rfcomm0</source>
        <translation>Gerätepfad, etwa /dev/rfcomm0</translation>
    </message>
    <message>
        <source>Adds a port that the system does not list by the path of its device.</source>
        <translation>Fügt einen Port, den das System nicht auflistet, über den Pfad seines Geräts hinzu.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Set zelnor3&apos;s time while starting</source>
        <translation>Uhr des Zelnor 3 beim Start stellen</translation>
    </message>
    <message>
        <source>Alarms on live runs</source>
        <translation>Alarme während der Aufzeichnung</translation>
    </message>
    <message>
        <source>Cell spread above</source>
        <translation>Zellendifferenz über</translation>
    </message>
    <message>
        <source>Alarm when the highest cell stands this far above the lowest.</source>
        <translation>Alarm, wenn die höchste Zelle so weit über der niedrigsten liegt.</translation>
    </message>
    <message>
        <source> mV</source>
        <translation> mV</translation>
    </message>
    <message>
        <source>Temperature above</source>
        <translation>Temperatur über</translation>
    </message>
    <message>
        <source>Alarm when the pack gets hotter than this.</source>
        <translation>Alarm, wenn der Akku heißer wird als dieser Wert.</translation>
    </message>
    <message>
        <source> °C</source>
        <translation> °C</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Reset all settings to default:</source>
        <translation>Alle Einstellungen zurücksetzen:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Give the full path of the device, such as /dev/rfcomm0.</source>
        <translation>Geben Sie den vollständigen Pfad des Geräts an, etwa /dev/rfcomm0.</translation>
    </message>
    <message>
        <source>There is no device at %1.</source>
        <translation>Unter %1 gibt es kein Gerät.</translation>
    </message>
</context>
<context>
    <name>EndOfRunNote</name>
    <message>
        <source>Window %1, port %2: %3, %4 mAh moved, highest temperature %5 °C, largest cell spread %6 mV.</source>
        <translation>Fenster %1, Port %2: %3, %4 mAh bewegt, höchste Temperatur %5 °C, größte Zellendifferenz %6 mV.</translation>
    </message>
    <message>
        <source>Window %1, port %2: %3, %4 mAh moved, highest temperature %5 °C.</source>
        <translation>Fenster %1, Port %2: %3, %4 mAh bewegt, höchste Temperatur %5 °C.</translation>
    </message>
</context>
<context>
    <name>ExportImageDialog</name>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Export image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>Fenstergröße</translation>
    </message>
    <message>
        <source>As on screen (black)</source>
        <translation>Wie am Bildschirm (schwarz)</translation>
    </message>
    <message>
        <source>As on screen (white)</source>
        <translation>Wie am Bildschirm (weiß)</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
</context>
<context>
    <name>FileSummary</name>
    <message>
        <source> [Test </source>
        <translation> [Test </translation>
    </message>
    <message>
        <source> [Balvex </source>
        <translation> [Balvex </translation>
    </message>
    <message>
        <source> [Fast </source>
        <translation> [Schnell </translation>
    </message>
    <message>
        <source> [Cha </source>
        <translation> [Lad </translation>
    </message>
    <message>
        <source> [Dis </source>
        <translation> [Entl </translation>
    </message>
    <message>
        <source> [For </source>
        <translation> [Form </translation>
    </message>
    <message>
        <source> [Bal </source>
        <translation> [Bal </translation>
    </message>
</context>
<context>
    <name>ImageExport</name>
    <message>
        <source>ZelnorGraph</source>
        <translation>ZelnorGraph</translation>
    </message>
    <message>
        <source>Drawn by ZelnorGraph</source>
        <translation>Gezeichnet mit ZelnorGraph</translation>
    </message>
</context>
<context>
    <name>JournalRecovery</name>
    <message>
        <source>Recover unsaved recordings</source>
        <translation>Nicht gespeicherte Aufzeichnungen wiederherstellen</translation>
    </message>
    <message>
        <source>These recordings had not been saved when Zelnor Graph ended last time. Recover opens each ticked one in a window of its own, ready to be saved.</source>
        <translation>Diese Aufzeichnungen waren nicht gespeichert, als Zelnor Graph zuletzt beendet wurde. Wiederherstellen öffnet jede angehakte in einem eigenen Fenster, bereit zum Speichern.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Zelnor Graph</source>
        <translation>Zelnor Graph</translation>
    </message>
    <message>
        <source>Zelnor Graph %1</source>
        <translation>Zelnor Graph %1</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Read data from file.</source>
        <translation>Daten aus einer Datei lesen.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save data to file.</source>
        <translation>Daten in eine Datei speichern.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Aplications preferences.</source>
        <translation>Einstellungen des Programms.</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Uhr stellen</translation>
    </message>
    <message>
        <source>Set time.</source>
        <translation>Uhr des Geräts stellen.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit the application.</source>
        <translation>Programm beenden.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Recording data from com port.</source>
        <translation>Daten vom seriellen Port aufzeichnen.</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Background color white.</source>
        <translation>Weißer Hintergrund.</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Background color black.</source>
        <translation>Schwarzer Hintergrund.</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close the active window</source>
        <translation>Aktives Fenster schließen</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>Close all the windows</source>
        <translation>Alle Fenster schließen</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Tile the windows</source>
        <translation>Fenster nebeneinander anordnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Überlappend</translation>
    </message>
    <message>
        <source>Cascade the windows</source>
        <translation>Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>Nä&amp;chstes</translation>
    </message>
    <message>
        <source>Move the focus to the next window</source>
        <translation>Zum nächsten Fenster wechseln</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Vorheriges</translation>
    </message>
    <message>
        <source>Move the focus to the previous window</source>
        <translation>Zum vorherigen Fenster wechseln</translation>
    </message>
    <message>
        <source>Capacity comparison</source>
        <translation>Kapazitätsvergleich</translation>
    </message>
    <message>
        <source>Print capacity comparison.</source>
        <translation>Kapazitätsvergleich drucken.</translation>
    </message>
    <message>
        <source>Voltage comparison</source>
        <translation>Spannungsvergleich</translation>
    </message>
    <message>
        <source>Print voltage comparison.</source>
        <translation>Spannungsvergleich drucken.</translation>
    </message>
    <message>
        <source>Bar display</source>
        <translation>Balkenanzeige</translation>
    </message>
    <message>
        <source>Print bar display.</source>
        <translation>Balkenanzeige drucken.</translation>
    </message>
    <message>
        <source>Active plot</source>
        <translation>Aktives Diagramm</translation>
    </message>
    <message>
        <source>Print active plot.</source>
        <translation>Aktives Diagramm drucken.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Informationen über das Programm anzeigen</translation>
    </message>
    <message>
        <source>Stop process</source>
        <translation>Vorgang stoppen</translation>
    </message>
    <message>
        <source>Stop process.</source>
        <translation>Vorgang im Gerät stoppen.</translation>
    </message>
    <message>
        <source> DATA </source>
        <translation> DATEN </translation>
    </message>
    <message>
        <source>Show/hide display</source>
        <translation>Datenanzeige ein-/ausblenden</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Show/hide graph</source>
        <translation>Spannungsvergleich ein-/ausblenden</translation>
    </message>
    <message>
        <source>Bar Graph</source>
        <translation>Balkendiagramm</translation>
    </message>
    <message>
        <source>Show/hide bar graph</source>
        <translation>Kapazitätsvergleich ein-/ausblenden</translation>
    </message>
    <message>
        <source> T </source>
        <translation> T </translation>
    </message>
    <message>
        <source>Show/hide themparature</source>
        <translation>Temperatur ein-/ausblenden</translation>
    </message>
    <message>
        <source>  dV </source>
        <translation>  dV </translation>
    </message>
    <message>
        <source>Show/hide dV</source>
        <translation>dV ein-/ausblenden</translation>
    </message>
    <message>
        <source> Rw </source>
        <translation> Ri </translation>
    </message>
    <message>
        <source>Show/hide cells internal resistance</source>
        <translation>Innenwiderstand ein-/ausblenden</translation>
    </message>
    <message>
        <source> B </source>
        <translation> B </translation>
    </message>
    <message>
        <source>Balancer/Charger plot</source>
        <translation>Balancer-/Ladediagramm</translation>
    </message>
    <message>
        <source> Avg </source>
        <translation> Avg </translation>
    </message>
    <message>
        <source>Cells/MinMax plot</source>
        <translation>Zellen-/Min-Max-Diagramm</translation>
    </message>
    <message>
        <source> S </source>
        <translation> S </translation>
    </message>
    <message>
        <source>Select cells</source>
        <translation>Zellen auswählen</translation>
    </message>
    <message>
        <source> P% </source>
        <translation> P% </translation>
    </message>
    <message>
        <source>Show/hide power balancer</source>
        <translation>Balancierleistung ein-/ausblenden</translation>
    </message>
    <message>
        <source> Vc </source>
        <translation> Vc </translation>
    </message>
    <message>
        <source>Cells energy/voltage/internal cel resistance</source>
        <translation>Zellen: Ladung/Spannung/Innenwiderstand</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>D&amp;rucken</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main Tool Bar</source>
        <translation>Hauptwerkzeugleiste</translation>
    </message>
    <message>
        <source>Data Tool Bar</source>
        <translation>Datenleiste</translation>
    </message>
    <message>
        <source>Mode and cells type</source>
        <translation>Modus und Zellentyp</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source> mAh </source>
        <translation> mAh </translation>
    </message>
    <message>
        <source> + </source>
        <translation> + </translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source> Ah </source>
        <translation> Ah </translation>
    </message>
    <message>
        <source> Ri </source>
        <translation> Ri </translation>
    </message>
    <message>
        <source>Error in process !</source>
        <translation>Fehler im Vorgang!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Process aborted by user.</source>
        <translation>Vorgang vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Process completed.</source>
        <translation>Vorgang abgeschlossen.</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <source>Write the data of the active graph as a CSV table.</source>
        <translation>Daten des aktiven Diagramms als CSV-Tabelle schreiben.</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Bild exportieren...</translation>
    </message>
    <message>
        <source>Save the active graph as a PNG image or an SVG drawing.</source>
        <translation>Aktives Diagramm als PNG-Bild oder SVG-Zeichnung speichern.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>CSV-Tabelle (*.csv)</translation>
    </message>
    <message>
        <source>Export image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>A picture is written as .png or .svg; the name tells which.</source>
        <translation>Ein Bild wird als .png oder .svg geschrieben; die Endung des Namens entscheidet.</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exportiert nach %1</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Cannot write %1:
%2</source>
        <translation>%1 kann nicht geschrieben werden:
%2</translation>
    </message>
    <message>
        <source>Chose zelnor data file names</source>
        <translation>Zelnor-Datendateien wählen</translation>
    </message>
    <message>
        <source>Zelnor files (*.zcv *.zbv)</source>
        <translation>Zelnor-Dateien (*.zcv *.zbv)</translation>
    </message>
    <message>
        <source>Choose file name</source>
        <translation>Dateinamen wählen</translation>
    </message>
    <message>
        <source>Start listening on ports...</source>
        <translation>Überwachung der Ports beginnt...</translation>
    </message>
    <message>
        <source>Start listening on port(s): </source>
        <translation>Überwachung der Ports: </translation>
    </message>
    <message>
        <source>No port has been selected.</source>
        <translation>Kein Port ausgewählt.</translation>
    </message>
    <message>
        <source>Stop listening on port %1.</source>
        <translation>Überwachung von Port %1 beendet.</translation>
    </message>
    <message>
        <source>Start listening on port %1.</source>
        <translation>Überwachung von Port %1 gestartet.</translation>
    </message>
    <message numerus="yes">
        <source>Recordings recovered: %n.</source>
        <translation>
            <numerusform>Wiederhergestellte Aufzeichnungen: %n.</numerusform>
            <numerusform>Wiederhergestellte Aufzeichnungen: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Windows holding records that have not been saved: %n.</source>
        <translation>
            <numerusform>Fenster mit nicht gespeicherten Datensätzen: %n.</numerusform>
            <numerusform>Fenster mit nicht gespeicherten Datensätzen: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Do you want to save them before Zelnor Graph ends?</source>
        <translation>Sollen sie gespeichert werden, bevor Zelnor Graph beendet wird?</translation>
    </message>
    <message>
        <source>Stop waiting for port %1.</source>
        <translation>Warten auf Port %1 beendet.</translation>
    </message>
    <message>
        <source>Waiting for port %1...</source>
        <translation>Warten auf Port %1...</translation>
    </message>
    <message>
        <source>Port %1 reconnected.</source>
        <translation>Port %1 wieder verbunden.</translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be opened: %n.</source>
        <translation>
            <numerusform>Dateien, die nicht geöffnet werden konnten: %n.</numerusform>
            <numerusform>Dateien, die nicht geöffnet werden konnten: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection to port %1 lost.</source>
        <translation>Verbindung zu Port %1 verloren.</translation>
    </message>
    <message>
        <source>Device %1 failed to open: %2</source>
        <translation>Gerät %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Gerät: </translation>
    </message>
    <message>
        <source>Cannot keep a journal of the run on %1: %2</source>
        <translation>Für die Aufzeichnung auf %1 kann kein Journal geführt werden: %2</translation>
    </message>
    <message>
        <source>The records of this window have not been saved.</source>
        <translation>Die Datensätze dieses Fensters sind nicht gespeichert.</translation>
    </message>
    <message>
        <source>Do you want to save them?</source>
        <translation>Sollen sie gespeichert werden?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save data to the window&apos;s file.</source>
        <translation>Daten in die Datei des Fensters speichern.</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
</context>
<context>
    <name>MdiGraphChild</name>
    <message>
        <source>   Cels:</source>
        <translation>   Zellen:</translation>
    </message>
    <message>
        <source>Voltage:</source>
        <translation>Spannung:</translation>
    </message>
    <message>
        <source>NO DATA</source>
        <translation>KEINE DATEN</translation>
    </message>
    <message>
        <source>Zoom back</source>
        <translation>Zoom zurück</translation>
    </message>
    <message>
        <source>Follow the newest records</source>
        <translation>Den neuesten Messwerten folgen</translation>
    </message>
    <message>
        <source>Whole run</source>
        <translation>Ganzer Verlauf</translation>
    </message>
    <message>
        <source>Marker A at %1; Shift+click sets marker B</source>
        <translation>Marke A bei %1; Umschalt+Klick setzt Marke B</translation>
    </message>
    <message>
        <source>No sample between the markers</source>
        <translation>Kein Messwert zwischen den Marken</translation>
    </message>
    <message>
        <source>A-B: Δt %1, ΔV %L2 V, charge %L3 mAh, mean current %L4 A</source>
        <translation>A-B: Δt %1, ΔV %L2 V, Ladung %L3 mAh, mittlerer Strom %L4 A</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>Widerstand</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <source>dV/dt</source>
        <translation>dV/dt</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ladung</translation>
    </message>
</context>
<context>
    <name>OutcomeText</name>
    <message numerus="yes">
        <source>Data loaded from disk. Rows left out: %n.</source>
        <translation>
            <numerusform>Daten vom Datenträger geladen. Ausgelassene Zeilen: %n.</numerusform>
            <numerusform>Daten vom Datenträger geladen. Ausgelassene Zeilen: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Data loaded from disk.</source>
        <translation>Daten vom Datenträger geladen.</translation>
    </message>
    <message>
        <source>Format error in </source>
        <translation>Formatfehler in </translation>
    </message>
    <message>
        <source>No data in file.</source>
        <translation>Keine Daten in der Datei.</translation>
    </message>
    <message>
        <source>Not enough memory to open file %1</source>
        <translation>Nicht genug Speicher, um die Datei %1 zu öffnen</translation>
    </message>
    <message>
        <source>Can not open file %1</source>
        <translation>Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Data saved on disk.</source>
        <translation>Daten auf dem Datenträger gespeichert.</translation>
    </message>
    <message>
        <source>Can not save file %1</source>
        <translation>Datei %1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot lock %1.</source>
        <translation>%1 kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Too many journals of %1 at once.</source>
        <translation>Zu viele Journale von %1 gleichzeitig.</translation>
    </message>
</context>
<context>
    <name>PortEnumeration</name>
    <message>
        <source>Description: %1</source>
        <translation>Beschreibung: %1</translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation>Hersteller: %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
    <message>
        <source>USB id: %1:%2</source>
        <translation>USB-ID: %1:%2</translation>
    </message>
    <message>
        <source>%1: the system tells nothing more of this port.</source>
        <translation>%1: Das System nennt zu diesem Port nichts weiter.</translation>
    </message>
    <message>
        <source>Added by its device path</source>
        <translation>Über den Gerätepfad hinzugefügt</translation>
    </message>
</context>
<context>
    <name>PowerDisplay</name>
    <message>
        <source>Zelnor - bar display</source>
        <translation>Zelnor - Balkenanzeige</translation>
    </message>
    <message>
        <source>[%]</source>
        <translation>[%]</translation>
    </message>
    <message>
        <source>[mV]</source>
        <translation>[mV]</translation>
    </message>
    <message>
        <source>[mAh]</source>
        <translation>[mAh]</translation>
    </message>
    <message>
        <source>[Ri %]</source>
        <translation>[Ri %]</translation>
    </message>
    <message>
        <source>NO DATA</source>
        <translation>KEINE DATEN</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>No file name</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Recovered %1 %2</source>
        <translation>Wiederhergestellt %1 %2</translation>
    </message>
</context>
<context>
    <name>VoltageComparison</name>
    <message>
        <source>Zelnor - voltage comparison</source>
        <translation>Zelnor - Spannungsvergleich</translation>
    </message>
    <message>
        <source>Window %1</source>
        <translation>Fenster %1</translation>
    </message>
    <message>
        <source>Window %1: %2</source>
        <translation>Fenster %1: %2</translation>
    </message>
</context>
<context>
    <name>Zelnor3Data</name>
    <message>
        <source>Zelnor 3</source>
        <translation>Zelnor 3</translation>
    </message>
    <message>
        <source>Zelnor 2</source>
        <translation>Zelnor 2</translation>
    </message>
    <message>
        <source>Zelnor 2+</source>
        <translation>Zelnor 2+</translation>
    </message>
    <message>
        <source>Balvex</source>
        <translation>Balvex</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Kein</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Entladen</translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formier.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
</context>
</TS>
