<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>melovia::ui::BulkEdit</name>
        <message>
            <source>Set for selection…</source>
            <translation>Für Auswahl setzen…</translation>
        </message>
        <message>
            <source>Set one column to one value in every selected song</source>
            <translation>Eine Spalte in allen ausgewählten Liedern auf einen Wert setzen</translation>
        </message>
        <message>
            <source>this column cannot be changed</source>
            <translation>diese Spalte kann nicht geändert werden</translation>
        </message>
        <message>
            <source>several songs cannot get one file name</source>
            <translation>mehrere Lieder können nicht denselben Dateinamen bekommen</translation>
        </message>
        <message>
            <source>a header field cannot hold a line break</source>
            <translation>ein Kopffeld kann keinen Zeilenumbruch enthalten</translation>
        </message>
        <message>
            <source>the value is longer than the column holds (%1 characters)</source>
            <translation>der Wert ist länger, als die Spalte fasst (%1 Zeichen)</translation>
        </message>
        <message>
            <source>a quality check takes 0, 1 or 2</source>
            <translation>eine Qualitätsprüfung nimmt 0, 1 oder 2</translation>
        </message>
        <message>
            <source>the row names no song file</source>
            <translation>die Zeile nennt keine Lieddatei</translation>
        </message>
        <message>
            <source>Apply to all %1 selected songs?</source>
            <translation>Auf alle %1 ausgewählten Lieder anwenden?</translation>
        </message>
        <message>
            <source>Writing the songs…</source>
            <translation>Die Lieder werden geschrieben…</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>the file was changed by another program in the meantime</source>
            <translation>die Datei wurde inzwischen von einem anderen Programm geändert</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::BulkEditDialog</name>
        <message>
            <source>Set for selection</source>
            <translation>Für Auswahl setzen</translation>
        </message>
        <message>
            <source>Set</source>
            <translation>Setzen</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message numerus="yes">
            <source>Sets one column to one value in each of the %n selected songs.</source>
            <translation>
                <numerusform>Setzt eine Spalte im ausgewählten Lied auf einen Wert.</numerusform>
                <numerusform>Setzt eine Spalte in jedem der %n ausgewählten Lieder auf einen Wert.</numerusform>
            </translation>
        </message>
        <message>
            <source>Column:</source>
            <translation>Spalte:</translation>
        </message>
        <message>
            <source>Value:</source>
            <translation>Wert:</translation>
        </message>
        <message>
            <source>This column takes a whole number.</source>
            <translation>Diese Spalte nimmt nur eine ganze Zahl.</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::BulkEditSummary</name>
        <message>
            <source>Written: %1, unchanged: %2, refused: %3</source>
            <translation>Geschrieben: %1, unverändert: %2, abgelehnt: %3</translation>
        </message>
        <message>
            <source>, not done (cancelled): %1</source>
            <translation>, nicht ausgeführt (abgebrochen): %1</translation>
        </message>
        <message>
            <source>Refused:</source>
            <translation>Abgelehnt:</translation>
        </message>
        <message>
            <source>Not done, cancelled:</source>
            <translation>Nicht ausgeführt, abgebrochen:</translation>
        </message>
        <message>
            <source>Written:</source>
            <translation>Geschrieben:</translation>
        </message>
        <message>
            <source>Unchanged, they held the value already:</source>
            <translation>Unverändert, sie hatten den Wert schon:</translation>
        </message>
        <message>
            <source>Set for selection</source>
            <translation>Für Auswahl setzen</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ColumnChooser</name>
        <message>
            <source>Print selected columns only</source>
            <translation>Ausgewählte Spalten drucken</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ColumnFilter</name>
        <message>
            <source>equals</source>
            <translation>gleich</translation>
        </message>
        <message>
            <source>does not equal</source>
            <translation>ungleich</translation>
        </message>
        <message>
            <source>contains</source>
            <translation>enthält</translation>
        </message>
        <message>
            <source>begins with</source>
            <translation>beginnt mit</translation>
        </message>
        <message>
            <source>is empty</source>
            <translation>ist leer</translation>
        </message>
        <message>
            <source>is not empty</source>
            <translation>ist nicht leer</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ColumnFilterPopup</name>
        <message>
            <source>(All)</source>
            <translation>(Alle)</translation>
        </message>
        <message>
            <source>(Custom...)</source>
            <translation>(Benutzerdefiniert...)</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::CoreMessage</name>
        <message>
            <source>A different file with that name already exists.</source>
            <translation>Eine andere Datei mit diesem Namen gibt es schon.</translation>
        </message>
        <message>
            <source>A file name must not contain a folder or a control character, nor begin with a blank.</source>
            <translation>Ein Dateiname darf keinen Ordner und kein Steuerzeichen enthalten und nicht mit einem Leerzeichen beginnen.</translation>
        </message>
        <message>
            <source>The new path is longer than the song table can hold.</source>
            <translation>Der neue Pfad ist länger, als die Songtabelle fassen kann.</translation>
        </message>
        <message>
            <source>It is not a regular file (a pipe, socket or device).</source>
            <translation>Sie ist keine gewöhnliche Datei (sondern eine Pipe, ein Socket oder ein Gerät).</translation>
        </message>
        <message>
            <source>It holds a NUL character (is it UTF-16 without a byte-order mark?), so only the text before it can be read.</source>
            <translation>Sie enthält ein NUL-Zeichen (ist sie UTF-16 ohne Byte-Order-Mark?), daher kann nur der Text davor gelesen werden.</translation>
        </message>
        <message>
            <source>It holds bytes the ANSI code page has no character for.</source>
            <translation>Sie enthält Bytes, für die die ANSI-Codepage kein Zeichen hat.</translation>
        </message>
        <message>
            <source>It holds bytes that are not valid UTF-8.</source>
            <translation>Sie enthält Bytes, die kein gültiges UTF-8 sind.</translation>
        </message>
        <message>
            <source>Its last byte is half a UTF-16 character.</source>
            <translation>Ihr letztes Byte ist ein halbes UTF-16-Zeichen.</translation>
        </message>
        <message>
            <source>The lyrics hold a NUL character, which would cut the song short.</source>
            <translation>Der Liedtext enthält ein NUL-Zeichen, das den Song abschneiden würde.</translation>
        </message>
        <message>
            <source>The file was left as it is.</source>
            <translation>Die Datei blieb, wie sie war.</translation>
        </message>
        <message>
            <source>Cannot open file "%1".</source>
            <translation>Die Datei "%1" kann nicht geöffnet werden.</translation>
        </message>
        <message>
            <source>Cannot create file "%1".</source>
            <translation>Die Datei "%1" kann nicht angelegt werden.</translation>
        </message>
        <message>
            <source>Cannot write file "%1" without losing part of it.</source>
            <translation>Die Datei "%1" kann nicht geschrieben werden, ohne einen Teil von ihr zu verlieren.</translation>
        </message>
        <message>
            <source>Cannot write file "%1".</source>
            <translation>Die Datei "%1" kann nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>Cannot rename "%1" to "%2".</source>
            <translation>"%1" kann nicht in "%2" umbenannt werden.</translation>
        </message>
        <message>
            <source>The field "%1" holds a line break, which a song file header cannot keep.</source>
            <translation>Das Feld "%1" enthält einen Zeilenumbruch, den der Kopf einer Songdatei nicht aufnehmen kann.</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::CustomFilterDialog</name>
        <message>
            <source>Custom Filter</source>
            <translation>Benutzerdefinierter Filter</translation>
        </message>
        <message>
            <source>Show songs where &lt;b&gt;%1&lt;/b&gt;</source>
            <translation>Songs anzeigen, bei denen &lt;b&gt;%1&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::DiskFollower</name>
        <message>
            <source>Changes on disk show after F5 only: %1</source>
            <translation>Änderungen auf der Festplatte erscheinen erst nach F5: %1</translation>
        </message>
        <message>
            <source>Could not read %1: %2</source>
            <translation>%1 konnte nicht gelesen werden: %2</translation>
        </message>
        <message numerus="yes">
            <source> (and %n more)</source>
            <translation>
                <numerusform> (und %n weiteres)</numerusform>
                <numerusform> (und %n weitere)</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::DuplicateSongs</name>
        <message>
            <source>Duplicate songs</source>
            <translation>Doppelte Lieder</translation>
        </message>
        <message>
            <source>Shows only the songs that are there twice (same title or same first lines)</source>
            <translation>Zeigt nur die Lieder, die doppelt vorhanden sind (gleicher Titel oder gleiche erste Zeilen)</translation>
        </message>
        <message>
            <source>%1 twin sets, %2 songs</source>
            <translation>%1 Gruppen doppelter Lieder, %2 Lieder</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::FilterBar</name>
        <message>
            <source>Remove the filter</source>
            <translation>Filter entfernen</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::FolderPane</name>
        <message>
            <source>Rename</source>
            <translation>Umbenennen</translation>
        </message>
        <message>
            <source>New Folder</source>
            <translation>Neuer Ordner</translation>
        </message>
        <message>
            <source>Open in File Manager</source>
            <translation>Im Dateimanager öffnen</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::GridColumns</name>
        <message>
            <source>Title</source>
            <translation>Titel</translation>
        </message>
        <message>
            <source>Title #1</source>
            <translation>Titel #2</translation>
        </message>
        <message>
            <source>Title #2</source>
            <translation>Titel #3</translation>
        </message>
        <message>
            <source>Title #3</source>
            <translation>Titel #4</translation>
        </message>
        <message>
            <source>Original Title</source>
            <translation>Originaltitel</translation>
        </message>
        <message>
            <source>Key</source>
            <translation>Tonart</translation>
        </message>
        <message>
            <source>Chords</source>
            <translation>Akkorde</translation>
        </message>
        <message>
            <source>Text</source>
            <comment>author of the words</comment>
            <translation>Text (Author)</translation>
        </message>
        <message>
            <source>Music</source>
            <translation>Musik</translation>
        </message>
        <message>
            <source>Translation</source>
            <translation>Übersetzung</translation>
        </message>
        <message>
            <source>Copyright</source>
            <translation>Copyright</translation>
        </message>
        <message>
            <source>Nat. Copyright</source>
            <translation>Nat. Copyright</translation>
        </message>
        <message>
            <source>Rights</source>
            <translation>Rechte</translation>
        </message>
        <message>
            <source>Songbook</source>
            <translation>Songbuch</translation>
        </message>
        <message>
            <source>CCLI</source>
            <translation>CCLI</translation>
        </message>
        <message>
            <source>Scripture</source>
            <translation>Bibel</translation>
        </message>
        <message>
            <source>QuickFind</source>
            <translation>QuickFind</translation>
        </message>
        <message>
            <source>Church Song Number</source>
            <translation>Interne Liednr.</translation>
        </message>
        <message>
            <source>Folder</source>
            <translation>Ordner</translation>
        </message>
        <message>
            <source>Filename</source>
            <translation>Dateiname</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Comment</translation>
        </message>
        <message>
            <source>AddCopyrightInfo</source>
            <translation>AddCopyrightInfo</translation>
        </message>
        <message>
            <source>Text</source>
            <comment>quality check of the text</comment>
            <translation>Text</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Layout</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Publisher</source>
            <translation>Publisher</translation>
        </message>
        <message>
            <source>Schedule Index</source>
            <translation>AblaufplanIndex</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::GridPrint</name>
        <message>
            <source>Title, Header and Footer...</source>
            <translation>Titel, Kopf- und Fußzeile...</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::LyricsSearch</name>
        <message>
            <source>Search lyrics too</source>
            <translation>Auch im Liedtext suchen</translation>
        </message>
        <message>
            <source>Search lyrics too (%1 of %2 songs read)</source>
            <translation>Auch im Liedtext suchen (%1 von %2 Liedern gelesen)</translation>
        </message>
        <message>
            <source>Also finds the songs whose lyrics hold every typed word</source>
            <translation>Findet auch die Lieder, in deren Liedtext jedes eingegebene Wort steht</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ReportPainter</name>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nein</translation>
        </message>
        <message>
            <source>Page # of #</source>
            <translation>Seite # von #</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ReportTextsDialog</name>
        <message>
            <source>Title, Header and Footer</source>
            <translation>Titel, Kopf- und Fußzeile</translation>
        </message>
        <message>
            <source>Report title:</source>
            <translation>Berichtstitel:</translation>
        </message>
        <message>
            <source>Header left:</source>
            <translation>Kopfzeile links:</translation>
        </message>
        <message>
            <source>Header centre:</source>
            <translation>Kopfzeile Mitte:</translation>
        </message>
        <message>
            <source>Header right:</source>
            <translation>Kopfzeile rechts:</translation>
        </message>
        <message>
            <source>Footer left:</source>
            <translation>Fußzeile links:</translation>
        </message>
        <message>
            <source>Footer centre:</source>
            <translation>Fußzeile Mitte:</translation>
        </message>
        <message>
            <source>Footer right:</source>
            <translation>Fußzeile rechts:</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ScanReport</name>
        <message>
            <source>List incomplete: loading was cancelled. F5 loads all songs.</source>
            <translation>Liste unvollständig: das Laden wurde abgebrochen. F5 lädt alle Songs.</translation>
        </message>
        <message>
            <source>No song folder is set, so no songs are shown.</source>
            <translation>Es ist kein Songordner eingestellt, daher werden keine Songs angezeigt.</translation>
        </message>
        <message>
            <source>The song folder "%1" does not exist or cannot be reached (a wrong song folder setting or a drive that is not connected), so no songs are shown.</source>
            <translation>Der Songordner "%1" existiert nicht oder ist nicht erreichbar (falsch eingestellter Songordner oder nicht angeschlossenes Laufwerk), daher werden keine Songs angezeigt.</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::ScheduleView</name>
        <message>
            <source>These songs of the schedule could not be read and are not shown:</source>
            <translation>Diese Songs des Ablaufplans konnten nicht gelesen werden und werden nicht angezeigt:</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SkippedFilesDialog</name>
        <message>
            <source>Skipped song files</source>
            <translation>Übersprungene Songdateien</translation>
        </message>
        <message>
            <source>One song file could not be read and is not shown:</source>
            <translation>Eine Songdatei konnte nicht gelesen werden und wird nicht angezeigt:</translation>
        </message>
        <message>
            <source>%1 song files could not be read and are not shown:</source>
            <translation>%1 Songdateien konnten nicht gelesen werden und werden nicht angezeigt:</translation>
        </message>
        <message>
            <source>File</source>
            <translation>Datei</translation>
        </message>
        <message>
            <source>Reason</source>
            <translation>Grund</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongEditing</name>
        <message>
            <source>Invalid file extension. Could not rename "%1" to "%2"</source>
            <translation>Dateiendung ungültig. Kann "%1" nicht nach "%2" umbenennen.</translation>
        </message>
        <message>
            <source>Synchronization Error - The song could not be saved.</source>
            <translation>Synchronisationsfehler - Der Song wurde nicht gespeichert</translation>
        </message>
        <message>
            <source>The file was changed by another program in the meantime</source>
            <translation>Die Datei wurde inzwischen von einem anderen Programm geändert</translation>
        </message>
        <message>
            <source>Overwrite</source>
            <translation>Überschreiben</translation>
        </message>
        <message>
            <source>Reload</source>
            <translation>Neu laden</translation>
        </message>
        <message>
            <source>The changes were not saved: the file keeps the other program's version</source>
            <translation>Die Änderungen wurden nicht gespeichert: Die Datei behält die Fassung des anderen Programms</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>The changes to "%1" were not saved.</source>
            <translation>Die Änderungen an "%1" wurden nicht gespeichert.</translation>
        </message>
        <message>
            <source>Discard the changes and close the window, or stay in the window to try again?</source>
            <translation>Die Änderungen verwerfen und das Fenster schließen, oder im Fenster bleiben, um es noch einmal zu versuchen?</translation>
        </message>
        <message>
            <source>Discard Changes</source>
            <translation>Änderungen verwerfen</translation>
        </message>
        <message>
            <source>Stay in the Window</source>
            <translation>Im Fenster bleiben</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongFileDrag</name>
        <message>
            <source>The song file "%1" does not exist</source>
            <translation>Die Songdatei "%1" existiert nicht</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongFileDrop</name>
        <message>
            <source>%1: the file does not exist</source>
            <translation>%1: Die Datei existiert nicht</translation>
        </message>
        <message>
            <source>%1: not a file</source>
            <translation>%1: Das ist keine Datei</translation>
        </message>
        <message>
            <source>%1: a file of this name is already there</source>
            <translation>%1: Dort gibt es schon eine Datei dieses Namens</translation>
        </message>
        <message>
            <source>Some files could not be moved, copied or read:</source>
            <translation>Einige Dateien konnten nicht verschoben, kopiert oder gelesen werden:</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongFileKeys</name>
        <message>
            <source>Move the song file "%1" to the recycle bin?</source>
            <translation>Die Songdatei "%1" in den Papierkorb verschieben?</translation>
        </message>
        <message>
            <source>The song file "%1" could not be moved to the recycle bin</source>
            <translation>Die Songdatei "%1" konnte nicht in den Papierkorb verschoben werden</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongGridModel</name>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nein</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongGridView</name>
        <message>
            <source>Drag a column header here to group by that column</source>
            <translation>Hier eine Überschrift hinziehen, um nach dieser zu gruppieren</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Suchen</translation>
        </message>
        <message>
            <source>Shows the songs that contain every word typed here</source>
            <translation>Zeigt die Songs, die jedes hier eingegebene Wort enthalten</translation>
        </message>
        <message>
            <source> and </source>
            <translation> und </translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongLoad</name>
        <message>
            <source>Please wait!</source>
            <translation>Bitte warten!</translation>
        </message>
        <message>
            <source>Loading Songs</source>
            <translation>Lade Songs</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>%1 Songs</source>
            <translation>%1 Songs</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongOverviewWindow</name>
        <message>
            <source>Melovia</source>
            <translation>Songübersicht</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>Standard</translation>
        </message>
        <message>
            <source>Print</source>
            <translation>Drucken</translation>
        </message>
        <message>
            <source>Export to Excel</source>
            <translation>Nach Excel exportieren</translation>
        </message>
        <message>
            <source>Columns</source>
            <translation>Spalten</translation>
        </message>
        <message>
            <source>Print selected columns only</source>
            <translation>Ausgewählte Spalten drucken</translation>
        </message>
        <message>
            <source>Show Folders</source>
            <translation>Ordner zeigen</translation>
        </message>
        <message>
            <source>Show Text</source>
            <translation>Text zeigen</translation>
        </message>
        <message>
            <source>Edit Mode</source>
            <translation>Edit Modus</translation>
        </message>
        <message>
            <source>Add To Schedule</source>
            <translation>Zum Ablaufplan hinzufügen</translation>
        </message>
        <message>
            <source>Add to Collection</source>
            <translation>Zum Ablaufplan hinzufügen</translation>
        </message>
        <message>
            <source>Load Schedule</source>
            <translation>Ablaufplan laden</translation>
        </message>
        <message>
            <source>Ablaufplan laden</source>
            <translation>Ablaufplan laden</translation>
        </message>
        <message>
            <source>Folders</source>
            <translation>Ordnerstruktur</translation>
        </message>
        <message>
            <source>Preview</source>
            <translation>Vorschau</translation>
        </message>
        <message>
            <source>%1 Songs</source>
            <translation>%1 Songs</translation>
        </message>
        <message>
            <source>These song files could not be read and are not shown:</source>
            <translation>Diese Songdateien konnten nicht gelesen werden und werden nicht angezeigt:</translation>
        </message>
        <message numerus="yes">
            <source>... and %n more</source>
            <translation>
                <numerusform>... und %n weitere</numerusform>
                <numerusform>... und %n weitere</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongPreview</name>
        <message>
            <source>Preview</source>
            <translation>Vorschau</translation>
        </message>
        <message>
            <source>Lyrics</source>
            <translation>Liedtext</translation>
        </message>
        <message>
            <source>Number of languages</source>
            <translation>Anzahl der Sprachen</translation>
        </message>
        <message>
            <source>1 Language</source>
            <translation>1 Sprache</translation>
        </message>
        <message>
            <source>2 Languages</source>
            <translation>2 Sprachen</translation>
        </message>
        <message>
            <source>3 Languages</source>
            <translation>3 Sprachen</translation>
        </message>
        <message>
            <source>4 Languages</source>
            <translation>4 Sprachen</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::SongTableModel</name>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nein</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::UndoHistory</name>
        <message>
            <source>Undo</source>
            <translation>Rückgängig</translation>
        </message>
        <message>
            <source>Redo</source>
            <translation>Wiederholen</translation>
        </message>
        <message>
            <source>%1: changed by another program since</source>
            <translation>%1: inzwischen von einem anderen Programm geändert</translation>
        </message>
        <message>
            <source>%1: could not be moved to the recycle bin</source>
            <translation>%1: konnte nicht in den Papierkorb verschoben werden</translation>
        </message>
        <message>
            <source>These songs were left as they are:</source>
            <translation>Diese Lieder blieben, wie sie sind:</translation>
        </message>
    </context>
    <context>
        <name>melovia::ui::WorkbookExport</name>
        <message>
            <source>Excel Workbook (*.xlsx)</source>
            <translation>Excel-Arbeitsmappe (*.xlsx)</translation>
        </message>
    </context>
</TS>
