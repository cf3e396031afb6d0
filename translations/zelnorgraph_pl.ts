<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version </source>
        <translation>Wersja </translation>
    </message>
</context>
<context>
    <name>AlarmNotice</name>
    <message>
        <source>Stop process</source>
        <translation>Zatrzymaj proces</translation>
    </message>
    <message>
        <source>Alarm on port %1</source>
        <translation>Alarm na porcie %1</translation>
    </message>
    <message>
        <source>The stop command went to the device.</source>
        <translation>Polecenie zatrzymania wysłano do urządzenia.</translation>
    </message>
    <message>
        <source>Nothing was sent: no device feeds this window any more.</source>
        <translation>Nic nie wysłano: żadne urządzenie nie przesyła już danych do tego okna.</translation>
    </message>
</context>
<context>
    <name>AlarmText</name>
    <message>
        <source>Alarm on port %1: cell spread %2 mV</source>
        <translation>Alarm na porcie %1: rozrzut ogniw %2 mV</translation>
    </message>
    <message>
        <source>Alarm on port %1: temperature %2 °C</source>
        <translation>Alarm na porcie %1: temperatura %2 °C</translation>
    </message>
    <message>
        <source>Port %1, window %2: the cells are %3 mV apart, more than %4 mV.</source>
        <translation>Port %1, okno %2: rozrzut ogniw wynosi %3 mV, więcej niż %4 mV.</translation>
    </message>
    <message>
        <source>Port %1, window %2: the temperature is %3 °C, more than %4 °C.</source>
        <translation>Port %1, okno %2: temperatura wynosi %3 °C, więcej niż %4 °C.</translation>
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
        <translation>Zelnor - porównanie pojemności</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Draws the runs of battery chargers and cell balancers.</source>
        <translation>Rysuje przebiegi pracy ładowarek akumulatorów i balanserów ogniw.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Wyświetla tę pomoc.</translation>
    </message>
    <message>
        <source>Language of the program for this run: %1. The system&apos;s language by default.</source>
        <translation>Język programu na to uruchomienie: %1. Domyślnie język systemu.</translation>
    </message>
    <message>
        <source>LANG</source>
        <translation>JĘZYK</translation>
    </message>
    <message>
        <source>Listen on this serial port too, for this run only: a port the system lists (ttyUSB0) or the path of a device (/dev/pts/5). May be given more than once.</source>
        <translation>Nasłuchuje także na tym porcie szeregowym, tylko przy tym uruchomieniu: na porcie, który wymienia system (ttyUSB0), lub pod ścieżką urządzenia (/dev/pts/5). Można podać wiele razy.</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>URZĄDZENIE</translation>
    </message>
    <message>
        <source>Write the records of FILE as a CSV table to OUT and end, without a window.</source>
        <translation>Zapisuje rekordy pliku FILE jako tabelę CSV do pliku OUT i kończy pracę, bez otwierania okna.</translation>
    </message>
    <message>
        <source>OUT.csv</source>
        <translation>OUT.csv</translation>
    </message>
    <message>
        <source>Draw the graph of FILE into a PNG image OUT and end, without a window.</source>
        <translation>Rysuje wykres pliku FILE do obrazu PNG OUT i kończy pracę, bez otwierania okna.</translation>
    </message>
    <message>
        <source>OUT.png</source>
        <translation>OUT.png</translation>
    </message>
    <message>
        <source>Draw the graph of FILE into an SVG drawing OUT and end, without a window.</source>
        <translation>Rysuje wykres pliku FILE do rysunku SVG OUT i kończy pracę, bez otwierania okna.</translation>
    </message>
    <message>
        <source>OUT.svg</source>
        <translation>OUT.svg</translation>
    </message>
    <message>
        <source>Size of the exported graph in pixels, from %1 to %2 (default %3).</source>
        <translation>Rozmiar eksportowanego wykresu w pikselach, od %1 do %2 (domyślnie %3).</translation>
    </message>
    <message>
        <source>WxH</source>
        <translation>SZERxWYS</translation>
    </message>
    <message>
        <source>Data file to open, each into a window of its own; the one data file to export.</source>
        <translation>Pliki danych do otwarcia, każdy we własnym oknie; przy eksporcie jeden plik danych.</translation>
    </message>
    <message>
        <source>There is no serial port &quot;%1&quot;.</source>
        <translation>Nie ma portu szeregowego „%1”.</translation>
    </message>
    <message>
        <source>--%1 may be given only once.</source>
        <translation>Opcję --%1 można podać tylko raz.</translation>
    </message>
    <message>
        <source>The language &quot;%1&quot; is not one of %2.</source>
        <translation>Nieznany język „%1”; dostępne: %2.</translation>
    </message>
    <message>
        <source>--size goes with --export-png or --export-svg.</source>
        <translation>Opcja --size działa tylko z --export-png lub --export-svg.</translation>
    </message>
    <message>
        <source>--port does not go with an export.</source>
        <translation>Opcji --port nie można łączyć z eksportem.</translation>
    </message>
    <message>
        <source>An export takes exactly one data file.</source>
        <translation>Eksport wymaga dokładnie jednego pliku danych.</translation>
    </message>
    <message>
        <source>The size &quot;%1&quot; is not WIDTHxHEIGHT from %2 to %3.</source>
        <translation>Rozmiar „%1” nie ma postaci SZERxWYS z zakresu od %2 do %3.</translation>
    </message>
    <message>
        <source>--%1 needs the name of a file.</source>
        <translation>Opcja --%1 wymaga nazwy pliku.</translation>
    </message>
    <message>
        <source>--%1 would overwrite the data file %2.</source>
        <translation>Opcja --%1 nadpisałaby plik danych %2.</translation>
    </message>
    <message>
        <source>--%1 and --%2 would write the same file %3.</source>
        <translation>Opcje --%1 i --%2 zapisałyby ten sam plik %3.</translation>
    </message>
    <message>
        <source>Write the program&apos;s debug lines to the error output.</source>
        <translation>Wypisuje komunikaty diagnostyczne programu na wyjście błędów.</translation>
    </message>
</context>
<context>
    <name>CommandLineExport</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Nie można odczytać %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Nie można zapisać %1: %2</translation>
    </message>
</context>
<context>
    <name>DataDisplay</name>
    <message>
        <source>Zelnor - Data Display</source>
        <translation>Zelnor - wyświetlacz danych</translation>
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
        <translation>V śr.</translation>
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
        <translation>Ładowanie</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Rozład.</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balans</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formow.</translation>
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
        <translation>nr %1</translation>
    </message>
    <message>
        <source>Ri avg</source>
        <translation>Ri śr.</translation>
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
        <translation>O programie</translation>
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
        <translation>Zelnor - ustawienia</translation>
    </message>
    <message>
        <source>Device path, such as /dev/rfcomm0</source>
        <translation>Ścieżka urządzenia, np. /dev/rfcomm0</translation>
    </message>
    <message>
        <source>Adds a port that the system does not list by the path of its device.</source>
        <translation>Dodaje po ścieżce urządzenia port, którego system nie wymienia.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Set zelnor3&apos;s time while starting</source>
        <translation>Ustawiaj zegar Zelnor 3 przy starcie</translation>
    </message>
    <message>
        <source>Alarms on live runs</source>
        <translation>Alarmy podczas rejestracji</translation>
    </message>
    <message>
        <source>Cell spread above</source>
        <translation>Rozrzut ogniw powyżej</translation>
    </message>
    <message>
        <source>Alarm when the highest cell stands this far above the lowest.</source>
        <translation>Alarm, gdy napięcie najwyższego ogniwa przewyższa napięcie najniższego o tyle.</translation>
    </message>
    <message>
        <source> mV</source>
        <translation> mV</translation>
    </message>
    <message>
        <source>Temperature above</source>
        <translation>Temperatura powyżej</translation>
    </message>
    <message>
        <source>Alarm when the pack gets hotter than this.</source>
        <translation>Alarm, gdy temperatura pakietu przekroczy tę wartość.</translation>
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
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Reset all settings to default:</source>
        <translation>Przywróć ustawienia domyślne:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Give the full path of the device, such as /dev/rfcomm0.</source>
        <translation>Podaj pełną ścieżkę urządzenia, np. /dev/rfcomm0.</translation>
    </message>
    <message>
        <source>There is no device at %1.</source>
        <translation>Brak urządzenia pod ścieżką %1.</translation>
    </message>
</context>
<context>
    <name>EndOfRunNote</name>
    <message>
        <source>Window %1, port %2: %3, %4 mAh moved, highest temperature %5 °C, largest cell spread %6 mV.</source>
        <translation>Okno %1, port %2: %3, przeniesiono %4 mAh, najwyższa temperatura %5 °C, największy rozrzut ogniw %6 mV.</translation>
    </message>
    <message>
        <source>Window %1, port %2: %3, %4 mAh moved, highest temperature %5 °C.</source>
        <translation>Okno %1, port %2: %3, przeniesiono %4 mAh, najwyższa temperatura %5 °C.</translation>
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
        <translation>Eksport obrazu</translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>Rozmiar okna</translation>
    </message>
    <message>
        <source>As on screen (black)</source>
        <translation>Jak na ekranie (czarne)</translation>
    </message>
    <message>
        <source>As on screen (white)</source>
        <translation>Jak na ekranie (białe)</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Białe</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Rozmiar:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Tło:</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Eksportuj...</translation>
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
        <translation> [Szybki </translation>
    </message>
    <message>
        <source> [Cha </source>
        <translation> [Ład </translation>
    </message>
    <message>
        <source> [Dis </source>
        <translation> [Roz </translation>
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
        <translation>Narysowano w programie ZelnorGraph</translation>
    </message>
</context>
<context>
    <name>JournalRecovery</name>
    <message>
        <source>Recover unsaved recordings</source>
        <translation>Odzyskaj niezapisane rejestracje</translation>
    </message>
    <message>
        <source>These recordings had not been saved when Zelnor Graph ended last time. Recover opens each ticked one in a window of its own, ready to be saved.</source>
        <translation>Te rejestracje nie zostały zapisane, gdy Zelnor Graph ostatnio się zakończył. Odzyskaj otwiera każdą zaznaczoną w osobnym oknie, gotową do zapisania.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekordy</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Odzyskaj</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Później</translation>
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
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Read data from file.</source>
        <translation>Wczytaj dane z pliku.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Zapisz jako</translation>
    </message>
    <message>
        <source>Save data to file.</source>
        <translation>Zapisz dane do pliku.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Aplications preferences.</source>
        <translation>Ustawienia programu.</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Ustaw zegar</translation>
    </message>
    <message>
        <source>Set time.</source>
        <translation>Ustaw zegar urządzenia.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>Exit the application.</source>
        <translation>Zakończ program.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Rejestracja</translation>
    </message>
    <message>
        <source>Recording data from com port.</source>
        <translation>Rejestracja danych z portu szeregowego.</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Biały</translation>
    </message>
    <message>
        <source>Background color white.</source>
        <translation>Białe tło.</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Czarny</translation>
    </message>
    <message>
        <source>Background color black.</source>
        <translation>Czarne tło.</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Zamknij</translation>
    </message>
    <message>
        <source>Close the active window</source>
        <translation>Zamknij aktywne okno</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>Zamknij &amp;wszystkie</translation>
    </message>
    <message>
        <source>Close all the windows</source>
        <translation>Zamknij wszystkie okna</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Sąsiadująco</translation>
    </message>
    <message>
        <source>Tile the windows</source>
        <translation>Ułóż okna sąsiadująco</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Kaskadowo</translation>
    </message>
    <message>
        <source>Cascade the windows</source>
        <translation>Ułóż okna kaskadowo</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>&amp;Następne</translation>
    </message>
    <message>
        <source>Move the focus to the next window</source>
        <translation>Przejdź do następnego okna</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Poprzednie</translation>
    </message>
    <message>
        <source>Move the focus to the previous window</source>
        <translation>Przejdź do poprzedniego okna</translation>
    </message>
    <message>
        <source>Capacity comparison</source>
        <translation>Porównanie pojemności</translation>
    </message>
    <message>
        <source>Print capacity comparison.</source>
        <translation>Drukuj porównanie pojemności.</translation>
    </message>
    <message>
        <source>Voltage comparison</source>
        <translation>Porównanie napięć</translation>
    </message>
    <message>
        <source>Print voltage comparison.</source>
        <translation>Drukuj porównanie napięć.</translation>
    </message>
    <message>
        <source>Bar display</source>
        <translation>Wyświetlacz słupkowy</translation>
    </message>
    <message>
        <source>Print bar display.</source>
        <translation>Drukuj wyświetlacz słupkowy.</translation>
    </message>
    <message>
        <source>Active plot</source>
        <translation>Aktywny wykres</translation>
    </message>
    <message>
        <source>Print active plot.</source>
        <translation>Drukuj aktywny wykres.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Pokaż informacje o programie</translation>
    </message>
    <message>
        <source>Stop process</source>
        <translation>Zatrzymaj proces</translation>
    </message>
    <message>
        <source>Stop process.</source>
        <translation>Zatrzymaj proces w urządzeniu.</translation>
    </message>
    <message>
        <source> DATA </source>
        <translation> DANE </translation>
    </message>
    <message>
        <source>Show/hide display</source>
        <translation>Pokaż/ukryj wyświetlacz danych</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <source>Show/hide graph</source>
        <translation>Pokaż/ukryj porównanie napięć</translation>
    </message>
    <message>
        <source>Bar Graph</source>
        <translation>Wykres słupkowy</translation>
    </message>
    <message>
        <source>Show/hide bar graph</source>
        <translation>Pokaż/ukryj porównanie pojemności</translation>
    </message>
    <message>
        <source> T </source>
        <translation> T </translation>
    </message>
    <message>
        <source>Show/hide themparature</source>
        <translation>Pokaż/ukryj temperaturę</translation>
    </message>
    <message>
        <source>  dV </source>
        <translation>  dV </translation>
    </message>
    <message>
        <source>Show/hide dV</source>
        <translation>Pokaż/ukryj dV</translation>
    </message>
    <message>
        <source> Rw </source>
        <translation> Rw </translation>
    </message>
    <message>
        <source>Show/hide cells internal resistance</source>
        <translation>Pokaż/ukryj rezystancję wewnętrzną</translation>
    </message>
    <message>
        <source> B </source>
        <translation> B </translation>
    </message>
    <message>
        <source>Balancer/Charger plot</source>
        <translation>Wykres balansera/ładowarki</translation>
    </message>
    <message>
        <source> Avg </source>
        <translation> Avg </translation>
    </message>
    <message>
        <source>Cells/MinMax plot</source>
        <translation>Wykres ogniw/min-max</translation>
    </message>
    <message>
        <source> S </source>
        <translation> S </translation>
    </message>
    <message>
        <source>Select cells</source>
        <translation>Wybierz ogniwa</translation>
    </message>
    <message>
        <source> P% </source>
        <translation> P% </translation>
    </message>
    <message>
        <source>Show/hide power balancer</source>
        <translation>Pokaż/ukryj moc balansowania</translation>
    </message>
    <message>
        <source> Vc </source>
        <translation> Vc </translation>
    </message>
    <message>
        <source>Cells energy/voltage/internal cel resistance</source>
        <translation>Ogniwa: ładunek/napięcie/rezystancja wewnętrzna</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Okno</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Kolor tła</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drukuj</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>Main Tool Bar</source>
        <translation>Główny pasek narzędzi</translation>
    </message>
    <message>
        <source>Data Tool Bar</source>
        <translation>Pasek danych</translation>
    </message>
    <message>
        <source>Mode and cells type</source>
        <translation>Tryb i typ ogniw</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Napięcie</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Prąd</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Pojemność</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Gotowy</translation>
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
        <translation>Błąd procesu!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Process aborted by user.</source>
        <translation>Proces przerwany przez użytkownika.</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Przerwano</translation>
    </message>
    <message>
        <source>Process completed.</source>
        <translation>Proces zakończony.</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Eksportuj CSV...</translation>
    </message>
    <message>
        <source>Write the data of the active graph as a CSV table.</source>
        <translation>Zapisz dane aktywnego wykresu jako tabelę CSV.</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Eksportuj obraz...</translation>
    </message>
    <message>
        <source>Save the active graph as a PNG image or an SVG drawing.</source>
        <translation>Zapisz aktywny wykres jako obraz PNG lub rysunek SVG.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Eksport CSV</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>Tabela CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export image</source>
        <translation>Eksport obrazu</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Obraz PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Rysunek SVG (*.svg)</translation>
    </message>
    <message>
        <source>A picture is written as .png or .svg; the name tells which.</source>
        <translation>Obraz zapisuje się jako .png lub .svg; decyduje rozszerzenie nazwy.</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Wyeksportowano do %1</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Cannot write %1:
%2</source>
        <translation>Nie można zapisać %1:
%2</translation>
    </message>
    <message>
        <source>Chose zelnor data file names</source>
        <translation>Wybierz pliki danych Zelnor</translation>
    </message>
    <message>
        <source>Zelnor files (*.zcv *.zbv)</source>
        <translation>Pliki Zelnor (*.zcv *.zbv)</translation>
    </message>
    <message>
        <source>Choose file name</source>
        <translation>Wybierz nazwę pliku</translation>
    </message>
    <message>
        <source>Start listening on ports...</source>
        <translation>Rozpoczynam nasłuch na portach...</translation>
    </message>
    <message>
        <source>Start listening on port(s): </source>
        <translation>Nasłuch na portach: </translation>
    </message>
    <message>
        <source>No port has been selected.</source>
        <translation>Nie wybrano żadnego portu.</translation>
    </message>
    <message>
        <source>Stop listening on port %1.</source>
        <translation>Zakończono nasłuch na porcie %1.</translation>
    </message>
    <message>
        <source>Start listening on port %1.</source>
        <translation>Rozpoczęto nasłuch na porcie %1.</translation>
    </message>
    <message numerus="yes">
        <source>Recordings recovered: %n.</source>
        <translation>
            <numerusform>Odzyskane rejestracje: %n.</numerusform>
            <numerusform>Odzyskane rejestracje: %n.</numerusform>
            <numerusform>Odzyskane rejestracje: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Windows holding records that have not been saved: %n.</source>
        <translation>
            <numerusform>Okna z niezapisanymi rekordami: %n.</numerusform>
            <numerusform>Okna z niezapisanymi rekordami: %n.</numerusform>
            <numerusform>Okna z niezapisanymi rekordami: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Do you want to save them before Zelnor Graph ends?</source>
        <translation>Czy zapisać je przed zakończeniem programu Zelnor Graph?</translation>
    </message>
    <message>
        <source>Stop waiting for port %1.</source>
        <translation>Koniec oczekiwania na port %1.</translation>
    </message>
    <message>
        <source>Waiting for port %1...</source>
        <translation>Oczekiwanie na port %1...</translation>
    </message>
    <message>
        <source>Port %1 reconnected.</source>
        <translation>Port %1 ponownie połączony.</translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be opened: %n.</source>
        <translation>
            <numerusform>Pliki, których nie udało się otworzyć: %n.</numerusform>
            <numerusform>Pliki, których nie udało się otworzyć: %n.</numerusform>
            <numerusform>Pliki, których nie udało się otworzyć: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection to port %1 lost.</source>
        <translation>Utracono połączenie z portem %1.</translation>
    </message>
    <message>
        <source>Device %1 failed to open: %2</source>
        <translation>Nie można otworzyć urządzenia %1: %2</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Urządzenie: </translation>
    </message>
    <message>
        <source>Cannot keep a journal of the run on %1: %2</source>
        <translation>Nie można prowadzić dziennika rejestracji na %1: %2</translation>
    </message>
    <message>
        <source>The records of this window have not been saved.</source>
        <translation>Rekordy tego okna nie zostały zapisane.</translation>
    </message>
    <message>
        <source>Do you want to save them?</source>
        <translation>Czy je zapisać?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save data to the window&apos;s file.</source>
        <translation>Zapisz dane do pliku okna.</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Ostatnie pliki</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Brak ostatnich plików</translation>
    </message>
</context>
<context>
    <name>MdiGraphChild</name>
    <message>
        <source>   Cels:</source>
        <translation>   Ogniwa:</translation>
    </message>
    <message>
        <source>Voltage:</source>
        <translation>Napięcie:</translation>
    </message>
    <message>
        <source>NO DATA</source>
        <translation>BRAK DANYCH</translation>
    </message>
    <message>
        <source>Zoom back</source>
        <translation>Powiększenie wstecz</translation>
    </message>
    <message>
        <source>Follow the newest records</source>
        <translation>Podążaj za najnowszymi pomiarami</translation>
    </message>
    <message>
        <source>Whole run</source>
        <translation>Cały przebieg</translation>
    </message>
    <message>
        <source>Marker A at %1; Shift+click sets marker B</source>
        <translation>Znacznik A w %1; Shift+klik ustawia znacznik B</translation>
    </message>
    <message>
        <source>No sample between the markers</source>
        <translation>Brak pomiarów między znacznikami</translation>
    </message>
    <message>
        <source>A-B: Δt %1, ΔV %L2 V, charge %L3 mAh, mean current %L4 A</source>
        <translation>A-B: Δt %1, ΔV %L2 V, ładunek %L3 mAh, średni prąd %L4 A</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Prąd</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>Rezystancja</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Napięcie</translation>
    </message>
    <message>
        <source>dV/dt</source>
        <translation>dV/dt</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ładunek</translation>
    </message>
</context>
<context>
    <name>OutcomeText</name>
    <message numerus="yes">
        <source>Data loaded from disk. Rows left out: %n.</source>
        <translation>
            <numerusform>Wczytano dane z dysku. Pominięte wiersze: %n.</numerusform>
            <numerusform>Wczytano dane z dysku. Pominięte wiersze: %n.</numerusform>
            <numerusform>Wczytano dane z dysku. Pominięte wiersze: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Data loaded from disk.</source>
        <translation>Wczytano dane z dysku.</translation>
    </message>
    <message>
        <source>Format error in </source>
        <translation>Błąd formatu w pliku </translation>
    </message>
    <message>
        <source>No data in file.</source>
        <translation>Brak danych w pliku.</translation>
    </message>
    <message>
        <source>Not enough memory to open file %1</source>
        <translation>Za mało pamięci, by otworzyć plik %1</translation>
    </message>
    <message>
        <source>Can not open file %1</source>
        <translation>Nie można otworzyć pliku %1</translation>
    </message>
    <message>
        <source>Data saved on disk.</source>
        <translation>Zapisano dane na dysku.</translation>
    </message>
    <message>
        <source>Can not save file %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Nie można utworzyć folderu %1.</translation>
    </message>
    <message>
        <source>Cannot lock %1.</source>
        <translation>Nie można zablokować %1.</translation>
    </message>
    <message>
        <source>Too many journals of %1 at once.</source>
        <translation>Zbyt wiele dzienników %1 naraz.</translation>
    </message>
</context>
<context>
    <name>PortEnumeration</name>
    <message>
        <source>Description: %1</source>
        <translation>Opis: %1</translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation>Producent: %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Numer seryjny: %1</translation>
    </message>
    <message>
        <source>USB id: %1:%2</source>
        <translation>Identyfikator USB: %1:%2</translation>
    </message>
    <message>
        <source>%1: the system tells nothing more of this port.</source>
        <translation>%1: system nie podaje nic więcej o tym porcie.</translation>
    </message>
    <message>
        <source>Added by its device path</source>
        <translation>Dodany przez ścieżkę urządzenia</translation>
    </message>
</context>
<context>
    <name>PowerDisplay</name>
    <message>
        <source>Zelnor - bar display</source>
        <translation>Zelnor - wyświetlacz słupkowy</translation>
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
        <translation>BRAK DANYCH</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>No file name</source>
        <translation>Bez nazwy</translation>
    </message>
    <message>
        <source>Recovered %1 %2</source>
        <translation>Odzyskane %1 %2</translation>
    </message>
</context>
<context>
    <name>VoltageComparison</name>
    <message>
        <source>Zelnor - voltage comparison</source>
        <translation>Zelnor - porównanie napięć</translation>
    </message>
    <message>
        <source>Window %1</source>
        <translation>Okno %1</translation>
    </message>
    <message>
        <source>Window %1: %2</source>
        <translation>Okno %1: %2</translation>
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
        <translation>Brak</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ładow.</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Rozład.</translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation>Balans</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formow.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
</context>
</TS>
