<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="pl_PL">
<context>
    <name>zrk71</name>
    <message>
        <source>&amp;Nowy</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Utworzenie nowej konfiguracji</source>
        <translation>Create a new configuration</translation>
    </message>
    <message>
        <source>&amp;Otwórz</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Odczyt konfiguracji z pliku</source>
        <translation>Read a configuration from a file</translation>
    </message>
    <message>
        <source>&amp;Zapisz</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Zapis konfiguracji do pliku</source>
        <translation>Save the configuration to a file</translation>
    </message>
    <message>
        <source>&amp;Eksportuj</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Eksport listy do pliku</source>
        <translation>Export the lists to a file</translation>
    </message>
    <message>
        <source>&amp;Prześlij</source>
        <translation>Sen&amp;d</translation>
    </message>
    <message>
        <source>Zapis konfiguracji do urządzenia</source>
        <translation>Write the configuration to the device</translation>
    </message>
    <message>
        <source>O&amp;dbierz</source>
        <translation>&amp;Receive</translation>
    </message>
    <message>
        <source>Odczyt konfiguracji z urządzenia</source>
        <translation>Read the configuration from the device</translation>
    </message>
    <message>
        <source>&amp;Firmware</source>
        <translation>&amp;Firmware</translation>
    </message>
    <message>
        <source>Przełączanie trybu Parametry / Firmware</source>
        <translation>Switch between Parameters and Firmware mode</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Informacja o programie i podłączonym urządzeniu</source>
        <translation>About the program and the connected device</translation>
    </message>
    <message>
        <source>Zam&amp;knij</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Zamknięcie programu</source>
        <translation>Close the program</translation>
    </message>
    <message>
        <source>&amp;Parametry</source>
        <translation>&amp;Parameters</translation>
    </message>
    <message>
        <source>Zapis firmware do urządzenia</source>
        <translation>Write the firmware to the device</translation>
    </message>
    <message>
        <source>Język / Language</source>
        <translation>Język / Language</translation>
    </message>
    <message>
        <source>Wybór języka programu (zmiana przy następnym uruchomieniu)</source>
        <translation>Choose the program&apos;s language (takes effect at the next start)</translation>
    </message>
    <message>
        <source>Język zostanie zmieniony przy następnym uruchomieniu programu.
The language changes at the next start of the program.</source>
        <translation>Język zostanie zmieniony przy następnym uruchomieniu programu.
The language changes at the next start of the program.</translation>
    </message>
    <message>
        <source>Konfiguracja</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Ustawienia główne</source>
        <translation>Main settings</translation>
    </message>
    <message>
        <source>OUT/IN</source>
        <translation>OUT/IN</translation>
    </message>
    <message>
        <source>Alarmy</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Zdarzenia</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Numery telefonów</source>
        <translation>Phone numbers</translation>
    </message>
    <message>
        <source>Treści SMS</source>
        <translation>SMS texts</translation>
    </message>
    <message>
        <source>Lp.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Użytkownik</source>
        <translation>User</translation>
    </message>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>TAK</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>NIE</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>Treść SMS</source>
        <translation>SMS text</translation>
    </message>
    <message>
        <source>Usługa</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Przeciągnij, aby przenieść numer</source>
        <translation>Drag to move the number</translation>
    </message>
    <message>
        <source>Przeciągnij, aby przenieść wpis</source>
        <translation>Drag to move the entry</translation>
    </message>
    <message>
        <source>Ustawienia modułu</source>
        <translation>Module settings</translation>
    </message>
    <message>
        <source>Nr Centrum SMS</source>
        <translation>SMS centre no.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Kod dostępu</source>
        <translation>Access code</translation>
    </message>
    <message>
        <source>Dł. dzwonienia [CLIP]</source>
        <translation>Ring length [CLIP]</translation>
    </message>
    <message>
        <source>Rodzaj karty SIM</source>
        <translation>SIM card type</translation>
    </message>
    <message>
        <source>Preferowana sieć do logowania</source>
        <translation>Preferred network to log in to</translation>
    </message>
    <message>
        <source>Komunikacja</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>Port COM</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>Medium transm.</source>
        <translation>Transfer medium</translation>
    </message>
    <message>
        <source>TEKO-8</source>
        <translation>TEKO-8</translation>
    </message>
    <message>
        <source>Sieć GSM</source>
        <translation>GSM network</translation>
    </message>
    <message>
        <source>Opóźnienie GSM</source>
        <translation>GSM delay</translation>
    </message>
    <message>
        <source>Odczyt kontrolny po wysłaniu</source>
        <translation>Read back after sending</translation>
    </message>
    <message>
        <source>Po wysłaniu konfiguracja jest odczytywana z terminala i porównywana z wysłaną.</source>
        <translation>After sending, the configuration is read from the terminal and compared with what was sent.</translation>
    </message>
    <message>
        <source>inny</source>
        <translation>other</translation>
    </message>
    <message>
        <source>ABONAMENT</source>
        <translation>CONTRACT</translation>
    </message>
    <message>
        <source>Automatycznie</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>%1 sekund</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>%1,%2 sek</source>
        <translation>%1.%2 s</translation>
    </message>
    <message>
        <source>COM %1</source>
        <translation>COM %1</translation>
    </message>
    <message>
        <source>Wyjście %1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <source>Wejście %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Bistabilne</source>
        <translation>Bistable</translation>
    </message>
    <message>
        <source>Monostab.</source>
        <translation>Monostable</translation>
    </message>
    <message>
        <source>Czas</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>x100ms</source>
        <translation>x100ms</translation>
    </message>
    <message>
        <source>aktywne &apos;0&apos;</source>
        <translation>active &apos;0&apos;</translation>
    </message>
    <message>
        <source>aktywne &apos;1&apos;</source>
        <translation>active &apos;1&apos;</translation>
    </message>
    <message>
        <source>UWAGA!</source>
        <translation>WARNING!</translation>
    </message>
    <message>
        <source>Wyjście nie będzie reagowało na zdarzenia:&#xd;
%1&#xd;
&#x9;  Czy chcesz je wyłączyć ?</source>
        <translation>The output will not respond to the events:&#xd;
%1&#xd;
&#x9;  Do you want to turn it off?</translation>
    </message>
    <message>
        <source>Przełączenie na tryb pracy bistabilny spowoduje brak reakcji na zdarzenia:&#xd;
%1&#xd;
&#x9;&#x9;  Czy na pewno przełączyć ?</source>
        <translation>In bistable mode the output will not respond to the events:&#xd;
%1&#xd;
&#x9;&#x9;  Switch anyway?</translation>
    </message>
    <message>
        <source>Pomiar temperatury</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>Alarm Temp. MIN.</source>
        <translation>Temp. MIN. alarm</translation>
    </message>
    <message>
        <source>Koniec alarmu temp. MIN.</source>
        <translation>End of temp. MIN. alarm</translation>
    </message>
    <message>
        <source>Alarm temp. MAX.</source>
        <translation>Temp. MAX. alarm</translation>
    </message>
    <message>
        <source>Koniec alarmu temp. MAX.</source>
        <translation>End of temp. MAX. alarm</translation>
    </message>
    <message>
        <source>Sprawdzanie napięcia zasilania</source>
        <translation>Supply voltage check</translation>
    </message>
    <message>
        <source>Alarm niskiego napięcia</source>
        <translation>Low voltage alarm</translation>
    </message>
    <message>
        <source>Koniec alarmu niskiego napięcia</source>
        <translation>End of low voltage alarm</translation>
    </message>
    <message>
        <source>Definiowanie zdarzeń:</source>
        <translation>Event definition:</translation>
    </message>
    <message>
        <source>Kopiuj dane z określonego zdarzenia</source>
        <translation>Copy the data of another event</translation>
    </message>
    <message>
        <source>Kasuj dane ze zdarzenia</source>
        <translation>Clear the event&apos;s data</translation>
    </message>
    <message>
        <source>Kasuj dane ze wszystkich zdarzeń</source>
        <translation>Clear the data of every event</translation>
    </message>
    <message>
        <source>Przepisz wszystkich użytkowników</source>
        <translation>Copy every user</translation>
    </message>
    <message>
        <source>Kopiuj z listy użytkowników</source>
        <translation>Copy from the user list</translation>
    </message>
    <message>
        <source>Pierwszych 5 wpisów</source>
        <translation>First 5 entries</translation>
    </message>
    <message>
        <source>Pierwszych 10 wpisów</source>
        <translation>First 10 entries</translation>
    </message>
    <message>
        <source>Pierwszych 15 wpisów</source>
        <translation>First 15 entries</translation>
    </message>
    <message>
        <source>Pierwszych 25 wpisów</source>
        <translation>First 25 entries</translation>
    </message>
    <message>
        <source>Wszystkie wpisy</source>
        <translation>All entries</translation>
    </message>
    <message>
        <source>1.  Pager pożarowy (Bank 3)</source>
        <translation>1.  Fire pager (Bank 3)</translation>
    </message>
    <message>
        <source>2.  Pager indywidualny 1</source>
        <translation>2.  Personal pager 1</translation>
    </message>
    <message>
        <source>3.  Pager indywidualny 2</source>
        <translation>3.  Personal pager 2</translation>
    </message>
    <message>
        <source>4.  Pager indywidualny 3</source>
        <translation>4.  Personal pager 3</translation>
    </message>
    <message>
        <source>5.  Pager indywidualny 4</source>
        <translation>5.  Personal pager 4</translation>
    </message>
    <message>
        <source>6.  Pager indywidualny 5</source>
        <translation>6.  Personal pager 5</translation>
    </message>
    <message>
        <source>7.  Pager indywidualny 6</source>
        <translation>7.  Personal pager 6</translation>
    </message>
    <message>
        <source>8.  Pager indywidualny 7</source>
        <translation>8.  Personal pager 7</translation>
    </message>
    <message>
        <source>9.  Pager indywidualny 8</source>
        <translation>9.  Personal pager 8</translation>
    </message>
    <message>
        <source>10. Pager indywidualny 9</source>
        <translation>10. Personal pager 9</translation>
    </message>
    <message>
        <source>11. Pager indywidualny 10</source>
        <translation>11. Personal pager 10</translation>
    </message>
    <message>
        <source>12. Pager pożarowy (nr stacji)</source>
        <translation>12. Fire pager (station no.)</translation>
    </message>
    <message>
        <source>13. Syrena pożarowa</source>
        <translation>13. Fire siren</translation>
    </message>
    <message>
        <source>14. Syrena włączana lokalnie</source>
        <translation>14. Locally started siren</translation>
    </message>
    <message>
        <source>15. Alarm OC1 - przerywany</source>
        <translation>15. OC1 alarm - intermittent</translation>
    </message>
    <message>
        <source>16. Alarm OC2 - modulowany</source>
        <translation>16. OC2 alarm - modulated</translation>
    </message>
    <message>
        <source>17. Alarm OC3 - ciągły</source>
        <translation>17. OC3 alarm - continuous</translation>
    </message>
    <message>
        <source>18. Tor fonii ON</source>
        <translation>18. Audio path ON</translation>
    </message>
    <message>
        <source>19. Wejście zewnętrzne 1</source>
        <translation>19. External input 1</translation>
    </message>
    <message>
        <source>20. Wejście zewnętrzne 2</source>
        <translation>20. External input 2</translation>
    </message>
    <message>
        <source>21. Wejście zewnętrzne 3</source>
        <translation>21. External input 3</translation>
    </message>
    <message>
        <source>22. Wejście zewnętrzne 4</source>
        <translation>22. External input 4</translation>
    </message>
    <message>
        <source>23. Wejście zewnętrzne 5</source>
        <translation>23. External input 5</translation>
    </message>
    <message>
        <source>24. Wejście zewnętrzne 6</source>
        <translation>24. External input 6</translation>
    </message>
    <message>
        <source>Pager pożarowy (Bank 3)</source>
        <translation>Fire pager (Bank 3)</translation>
    </message>
    <message>
        <source>Pager indywidualny %1</source>
        <translation>Personal pager %1</translation>
    </message>
    <message>
        <source>Pager pożarowy (nr stacji)</source>
        <translation>Fire pager (station no.)</translation>
    </message>
    <message>
        <source>Syrena pożarowa</source>
        <translation>Fire siren</translation>
    </message>
    <message>
        <source>Syrena włączana lokalnie</source>
        <translation>Locally started siren</translation>
    </message>
    <message>
        <source>Alarm OC1 - przerywany</source>
        <translation>OC1 alarm - intermittent</translation>
    </message>
    <message>
        <source>Alarm OC2 - modulowany</source>
        <translation>OC2 alarm - modulated</translation>
    </message>
    <message>
        <source>Alarm OC3 - ciągły</source>
        <translation>OC3 alarm - continuous</translation>
    </message>
    <message>
        <source>Tor fonii ON</source>
        <translation>Audio path ON</translation>
    </message>
    <message>
        <source>Wejście zewnętrzne %1</source>
        <translation>External input %1</translation>
    </message>
    <message>
        <source>Znajdź</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Numer telefonu</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>Nazwa kontaktu</source>
        <translation>Contact name</translation>
    </message>
    <message>
        <source>Szukany wpis:</source>
        <translation>Entry to find:</translation>
    </message>
    <message>
        <source>Wprowadź szukany wpis</source>
        <translation>Enter the entry to find</translation>
    </message>
    <message>
        <source>Nie znaleziono wpisu</source>
        <translation>Entry not found</translation>
    </message>
    <message>
        <source>UWAGA !!! Wymiana firmware</source>
        <translation>WARNING !!! Firmware update</translation>
    </message>
    <message>
        <source>Plik:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Rozmiar:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Zmodyfikowany:</source>
        <translation>Modified:</translation>
    </message>
    <message>
        <source>Wersja:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Przeznaczony:</source>
        <translation>Intended for:</translation>
    </message>
    <message>
        <source>Uwaga !!!</source>
        <translation>Warning !!!</translation>
    </message>
    <message>
        <source>Czy na pewno chcesz wymienić firmware w urządzeniu ?</source>
        <translation>Do you really want to replace the firmware in the device?</translation>
    </message>
    <message>
        <source>Pliki binarne *.bin (*.bin)</source>
        <translation>Binary files *.bin (*.bin)</translation>
    </message>
    <message>
        <source>%1 bajtów</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Plik nie wczytany</source>
        <translation>No file loaded</translation>
    </message>
    <message>
        <source>Brak danych</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Plik nie jest przeznaczony dla urządzenia ZRK-71/01 lub ZRK-71/02!!!</source>
        <translation>The file is not meant for a ZRK-71/01 or ZRK-71/02 device!!!</translation>
    </message>
    <message>
        <source>Plik jest za duży (więcej niż 65536 bajtów)!!!</source>
        <translation>The file is too large (more than 65536 bytes)!!!</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku!!!</source>
        <translation>Cannot read the file!!!</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Brak informacji</source>
        <translation>No information</translation>
    </message>
    <message>
        <source>Hardware: %1</source>
        <translation>Hardware: %1</translation>
    </message>
    <message>
        <source>Firmware: %1</source>
        <translation>Firmware: %1</translation>
    </message>
    <message>
        <source>BootLoader: %1</source>
        <translation>BootLoader: %1</translation>
    </message>
    <message>
        <source>Producent:
%1, %2
%3, %4</source>
        <translation>Maker:
%1, %2
%3, %4</translation>
    </message>
    <message>
        <source>Autor: 
%1
tel. %2</source>
        <translation>Author: 
%1
tel. %2</translation>
    </message>
    <message>
        <source>Program do konfiguracji terminala ZRK-71.</source>
        <translation>Configuration program for the ZRK-71 terminal.</translation>
    </message>
    <message>
        <source>Projekt ZRK-71</source>
        <translation>ZRK-71 Project</translation>
    </message>
    <message>
        <source>Zespół Konfiguratora ZRK-71</source>
        <translation>ZRK-71 Configurator Team</translation>
    </message>
    <message>
        <source>ul. Przykładowa 1, Miasto</source>
        <translation>ul. Przykładowa 1, Miasto</translation>
    </message>
    <message>
        <source>Operacja w toku, proszę czekać...</source>
        <translation>Operation in progress, please wait...</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Programowanie przez sieć GSM</source>
        <translation>Programming over the GSM network</translation>
    </message>
    <message>
        <source>Zapis danych przez sieć GSM</source>
        <translation>Writing data over the GSM network</translation>
    </message>
    <message>
        <source>Odczyt danych przez sieć GSM</source>
        <translation>Reading data over the GSM network</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Przebieg operacji:</source>
        <translation>Progress of the operation:</translation>
    </message>
    <message>
        <source>Programowany moduł ZRK-71</source>
        <translation>ZRK-71 module to program</translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edytuj</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Opis:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Kod:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Nr tel.:</source>
        <translation>Phone no.:</translation>
    </message>
    <message>
        <source>&amp;Połącz</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>&amp;Zamknij</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Komunikacja z programatorem</source>
        <translation>Communication with the programmer</translation>
    </message>
    <message>
        <source>Sprawdzanie PIN</source>
        <translation>Checking the PIN</translation>
    </message>
    <message>
        <source>Zalogowanie do sieci GSM</source>
        <translation>Logging in to the GSM network</translation>
    </message>
    <message>
        <source>Połączenie z modułem ZRK</source>
        <translation>Connection to the ZRK module</translation>
    </message>
    <message>
        <source>Autoryzacja</source>
        <translation>Authorisation</translation>
    </message>
    <message>
        <source>Wymiana danych</source>
        <translation>Data exchange</translation>
    </message>
    <message>
        <source>%1 /</source>
        <translation>%1 /</translation>
    </message>
    <message>
        <source>%1 \</source>
        <translation>%1 \</translation>
    </message>
    <message>
        <source>Wymiana danych %1%</source>
        <translation>Data exchange %1%</translation>
    </message>
    <message>
        <source>Wybrany port do komunikacji z modułem nie jest dostępny !!!
Proszę wybrać inny port i spróbować ponownie.</source>
        <translation>The port chosen for communication with the module is not available !!!
Please choose another port and try again.</translation>
    </message>
    <message>
        <source>Brak komunikacji z programatorem !!!</source>
        <translation>No communication with the programmer !!!</translation>
    </message>
    <message>
        <source>Błąd komunikacji z programatorem !!!</source>
        <translation>Communication error with the programmer !!!</translation>
    </message>
    <message>
        <source>Brak lub wpisany niepoprawny PIN !!!</source>
        <translation>The PIN is missing or wrong !!!</translation>
    </message>
    <message>
        <source>Błędny PIN !!!</source>
        <translation>Wrong PIN !!!</translation>
    </message>
    <message>
        <source>Karta SIM zablokowana</source>
        <translation>SIM card blocked</translation>
    </message>
    <message>
        <source>Programator nie jest zalogowany do sieci GSM !!!</source>
        <translation>The programmer is not logged in to the GSM network !!!</translation>
    </message>
    <message>
        <source>Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!</source>
        <translation>Cannot connect to the chosen ZRK-71 module !!!</translation>
    </message>
    <message>
        <source>Typ zdalnego urządzenia nie jest obsługiwany !!!</source>
        <translation>The remote device&apos;s type is not supported !!!</translation>
    </message>
    <message>
        <source>Brak komunikacji z wybranym modułem ZRK-71 !!!</source>
        <translation>No communication with the chosen ZRK-71 module !!!</translation>
    </message>
    <message>
        <source>Wersja firmware zdalnego urządzenia nie jest poprawna !!!</source>
        <translation>The remote device&apos;s firmware version is not right !!!</translation>
    </message>
    <message>
        <source>Błędny kod dostępu do urządzenia !!!</source>
        <translation>Wrong access code of the device !!!</translation>
    </message>
    <message>
        <source>Operacja zakończona niepowodzeniem !!!</source>
        <translation>The operation failed !!!</translation>
    </message>
    <message>
        <source>Operacja zakończona powodzeniem !!!</source>
        <translation>The operation succeeded !!!</translation>
    </message>
    <message>
        <source>Tylko część danych została zapisana: urządzenie potwierdziło %1 z %2 pakietów.</source>
        <translation>Only part of the data was written: the device acknowledged %1 of %2 packets.</translation>
    </message>
    <message>
        <source>Czy na pewno chcesz przerwać ?</source>
        <translation>Do you really want to stop?</translation>
    </message>
    <message>
        <source>Operacja w toku</source>
        <translation>Operation in progress</translation>
    </message>
    <message>
        <source>Chcesz trwale usunąć element z listy ?</source>
        <translation>Do you want to remove the item from the list for good?</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku %1: %2.
Lista modułów jest pusta, a plik nie zostanie zmieniony.</source>
        <translation>Cannot read the file %1: %2.
The module list is empty, and the file will not be changed.</translation>
    </message>
    <message>
        <source>Pominięte wiersze pliku modules.txt, które nie opisują modułu: %1.
Jeśli lista zostanie zmieniona, dotychczasowa treść pliku zostanie najpierw zachowana w pliku %2.</source>
        <translation>Lines of modules.txt that describe no module were skipped: %1.
If the list is changed, the file&apos;s present content is first kept in the file %2.</translation>
    </message>
    <message>
        <source>Dotychczasowa treść pliku %1 została zachowana w pliku %2.</source>
        <translation>The previous content of the file %1 was kept in the file %2.</translation>
    </message>
    <message>
        <source>Plik jest za duży (katalog modułów może mieć najwyżej %1 MiB)</source>
        <translation>The file is too large (the module directory may have at most %1 MiB)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Edycja danych</source>
        <translation>Edit data</translation>
    </message>
    <message>
        <source>Kod dostępu:</source>
        <translation>Access code:</translation>
    </message>
    <message>
        <source>Kod dostępu może zawierać tylko cyfry !!!</source>
        <translation>The access code may hold digits only !!!</translation>
    </message>
    <message>
        <source>Nr telefonu modułu nie jest prawidłowy !!!</source>
        <translation>The module&apos;s phone number is not valid !!!</translation>
    </message>
    <message>
        <source>Pliki z danymi *.zrk (*.zrk)</source>
        <translation>Data files *.zrk (*.zrk)</translation>
    </message>
    <message>
        <source>Pliki z danymi *.csv (*.csv)</source>
        <translation>Data files *.csv (*.csv)</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku %1:
%2</source>
        <translation>Cannot read the file %1:
%2</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1:
%2</source>
        <translation>Cannot write the file %1:
%2</translation>
    </message>
    <message>
        <source>Zapis pliku nie powiódł sie</source>
        <translation>Writing the file failed</translation>
    </message>
    <message>
        <source>To nie jest plik, tylko folder</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik, tylko kolejka FIFO</source>
        <translation>This is a FIFO, not a regular file</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik, tylko urządzenie</source>
        <translation>This is a device, not a regular file</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik, tylko gniazdo</source>
        <translation>This is a socket, not a regular file</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>Historia przesłań</source>
        <translation>Transfer history</translation>
    </message>
    <message>
        <source>Kopia przesłanej konfiguracji nie została zachowana w historii przesłań (%1):
%2</source>
        <translation>A copy of the transferred configuration was not kept in the transfer history (%1):
%2</translation>
    </message>
    <message>
        <source>brak folderu</source>
        <translation>no folder</translation>
    </message>
    <message>
        <source>Odczyt kontrolny</source>
        <translation>Read-back check</translation>
    </message>
    <message>
        <source>Odczyt kontrolny: terminal ma dokładnie wysłaną konfigurację.</source>
        <translation>Read-back check: the terminal holds exactly the configuration sent.</translation>
    </message>
    <message>
        <source>Odczyt kontrolny: konfiguracja w terminalu różni się od wysłanej. Pierwszy różny blok: %1 (%2).</source>
        <translation>Read-back check: the configuration in the terminal differs from the one sent. First differing block: %1 (%2).</translation>
    </message>
    <message>
        <source>Odczyt kontrolny nie powiódł się: konfiguracja została wysłana, ale nie udało się odczytać jej z terminala, więc nie wiadomo, czy terminal ma ją całą.</source>
        <translation>The read-back check failed: the configuration was sent, but it could not be read from the terminal, so it is not known whether the terminal holds all of it.</translation>
    </message>
    <message>
        <source>pozycja %1 książki telefonicznej</source>
        <translation>phone book slot %1</translation>
    </message>
    <message>
        <source>zdarzenie %1, wpisy %2-%3</source>
        <translation>event %1, entries %2-%3</translation>
    </message>
    <message>
        <source>treść SMS %1</source>
        <translation>SMS text %1</translation>
    </message>
    <message>
        <source>koniec treści SMS %1</source>
        <translation>end of SMS text %1</translation>
    </message>
    <message>
        <source>koniec treści SMS %1, %2</source>
        <translation>end of SMS text %1, %2</translation>
    </message>
    <message>
        <source>PIN, kod dostępu, dł. dzwonienia, karta SIM i alarmy</source>
        <translation>PIN, access code, ring length, SIM card and alarms</translation>
    </message>
    <message>
        <source>centrum SMS i wyjścia</source>
        <translation>SMS centre and outputs</translation>
    </message>
    <message>
        <source>typ i wersja urządzenia</source>
        <translation>device type and version</translation>
    </message>
    <message>
        <source>znaczniki VIP</source>
        <translation>VIP marks</translation>
    </message>
    <message>
        <source>numery alarmowe</source>
        <translation>alarm numbers</translation>
    </message>
    <message>
        <source>wejścia i preferowana sieć</source>
        <translation>inputs and preferred network</translation>
    </message>
    <message>
        <source>wyjścia zdarzeń 1-12</source>
        <translation>outputs of events 1-12</translation>
    </message>
    <message>
        <source>wyjścia zdarzeń 13-24</source>
        <translation>outputs of events 13-24</translation>
    </message>
    <message>
        <source>Podgląd wydruku</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Pokaż PIN i kod dostępu</source>
        <translation>Show the PIN and access code</translation>
    </message>
    <message>
        <source>Konfiguracja terminala ZRK-71</source>
        <translation>ZRK-71 terminal configuration</translation>
    </message>
    <message>
        <source>Nieoczekiwany błąd programu.</source>
        <translation>Unexpected program error.</translation>
    </message>
    <message>
        <source>Informacja</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Uwaga</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
    <message>
        <source>niepowodzenie</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Odczyt parametrów zakończony sukcesem.</source>
        <translation>Parameters read successfully.</translation>
    </message>
    <message>
        <source>Zapis parametrów zakończony sukcesem.</source>
        <translation>Parameters written successfully.</translation>
    </message>
    <message>
        <source>Wymiana firmware zakończona sukcesem.</source>
        <translation>Firmware replaced successfully.</translation>
    </message>
    <message>
        <source>Brak komunikacji z urządzeniem !!!</source>
        <translation>No communication with the device !!!</translation>
    </message>
    <message>
        <source>Urządzenie znajduje się w trybie bootloadera !!!
Chcesz kontynuować ?</source>
        <translation>The device is in boot-loader mode !!!
Do you want to continue?</translation>
    </message>
    <message>
        <source>Plik nie jest przeznaczony dla podłączonego urządzenia !!!
Chcesz kontynuować ?</source>
        <translation>The file is not meant for the connected device !!!
Do you want to continue?</translation>
    </message>
    <message>
        <source>Wersja pliku nie jest kompatybilna z wersją firmware podłączonego urządzenia !!!
Chcesz kontynuować ?</source>
        <translation>The file&apos;s version is not compatible with the firmware version of the connected device !!!
Do you want to continue?</translation>
    </message>
    <message>
        <source>Błąd transmisji !!!</source>
        <translation>Transmission error !!!</translation>
    </message>
    <message>
        <source>Transmisja zerwana !!!</source>
        <translation>Transmission broken !!!</translation>
    </message>
    <message>
        <source>Podłączone urządzenie nie jest obsługiwane !!!</source>
        <translation>The connected device is not supported !!!</translation>
    </message>
    <message>
        <source>Plik nie jest przeznaczony dla ZRK-71/01 !!!</source>
        <translation>The file is not meant for the ZRK-71/01 !!!</translation>
    </message>
    <message>
        <source>Tylko część danych została zapisana.
Chcesz kontynuować ?</source>
        <translation>Only part of the data was written.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Tylko część danych została odczytana.
Chcesz kontynuować ?</source>
        <translation>Only part of the data was read.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Chcesz zapisać zmiany w danych ?</source>
        <translation>Do you want to save the changes to the data?</translation>
    </message>
    <message>
        <source>Czy chcesz skasować wszystkie dane z pól ?</source>
        <translation>Do you want to clear all the data from the fields?</translation>
    </message>
    <message>
        <source>Kasowanie treści sms powoduje utratę danych w zdarzeniach korzystających z tych treści.
Chcesz kontynuować ?</source>
        <translation>Clearing SMS texts loses the data of the events that use these texts.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Aby wprowadzić opis użytkownika należy najpierw zdefiniować jego numer telefonu.</source>
        <translation>To enter a user&apos;s description, first define the user&apos;s phone number.</translation>
    </message>
    <message>
        <source>Wprowadzony numer nie jest prawidłowy.</source>
        <translation>The number entered is not valid.</translation>
    </message>
    <message>
        <source>Kasowanie numerów telefonów powoduje utratę danych w zdarzeniach korzystających z tych numerów.
Chcesz kontynuować ?</source>
        <translation>Clearing phone numbers loses the data of the events that use these numbers.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Nieprawidłowy numer Centrum SMS !!!</source>
        <translation>Invalid SMS centre number !!!</translation>
    </message>
    <message>
        <source>Nieprawidłowy kod PIN !!!</source>
        <translation>Invalid PIN code !!!</translation>
    </message>
    <message>
        <source>Nieprawidłowy kod dostępu do przestrzeni I/O !!!</source>
        <translation>Invalid I/O space access code !!!</translation>
    </message>
    <message>
        <source>Nie przypisano danych do żadnego zdarzenia.
Chcesz kontynuować ?</source>
        <translation>No data is assigned to any event.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum SMS.

Chcesz przesłać dane do urządzenia ?</source>
        <translation>Before writing, please check that the PIN and the SMS centre number are right.

Do you want to send the data to the device?</translation>
    </message>
    <message>
        <source>Proszę zdefiniować numery telefonów w konfiguracji.</source>
        <translation>Please define phone numbers in the configuration.</translation>
    </message>
    <message>
        <source>Proszę zdefiniować nazwy użytkowników wraz z ich numerami telefonów w konfiguracji.</source>
        <translation>Please define user names with their phone numbers in the configuration.</translation>
    </message>
    <message>
        <source>Aby wybrać usługę należy najpierw wybrać nr telefonu lub użytkownika.</source>
        <translation>To choose a service, first choose a phone number or a user.</translation>
    </message>
    <message>
        <source>Aby zmienić usługę na SMS lub Flash SMS należy najpierw zdefiniować treści sms w konfiguracji.</source>
        <translation>To change the service to SMS or Flash SMS, first define SMS texts in the configuration.</translation>
    </message>
    <message>
        <source>Aby wybrać treść sms należy uprzednio wybrać usługę SMS lub Flash SMS.</source>
        <translation>To choose an SMS text, first choose the SMS or Flash SMS service.</translation>
    </message>
    <message>
        <source>Funkcja &quot;Numery VIP&quot; dostępna jest od wersji firmware 2.04.
W celu jej wykorzystywania należy zaktualizować firmware w urządzeniu.</source>
        <translation>The &quot;VIP numbers&quot; function is available from firmware version 2.04.
To use it, update the firmware in the device.</translation>
    </message>
    <message>
        <source>Kasowanie numeru alarmowego.
 Chcesz kontynuować ?</source>
        <translation>Clearing an alarm number.
 Do you want to continue?</translation>
    </message>
    <message>
        <source>Podany numer już istnieje.
 Czy chcesz wpisać go kolejny raz ?</source>
        <translation>The number given already exists.
 Do you want to enter it once more?</translation>
    </message>
    <message>
        <source>I&amp;mportuj</source>
        <translation>I&amp;mport</translation>
    </message>
    <message>
        <source>Import listy telefonów i treści SMS z pliku</source>
        <translation>Import the phone list and SMS texts from a file</translation>
    </message>
    <message>
        <source>Import listy z pliku</source>
        <translation>Import a list from a file</translation>
    </message>
    <message>
        <source>Import listy z pliku %1</source>
        <translation>Import of a list from the file %1</translation>
    </message>
    <message>
        <source>Pliki z danymi *.csv (*.csv);;Pliki tekstowe *.txt (*.txt);;Wszystkie pliki (*)</source>
        <translation>Data files *.csv (*.csv);;Text files *.txt (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Do wczytania: %1, odrzucone: %2.</source>
        <translation>To import: %1, refused: %2.</translation>
    </message>
    <message>
        <source>Do wczytania: %1, odrzucone: %2. Odrzucone wiersze nie zostaną wczytane.</source>
        <translation>To import: %1, refused: %2. The refused rows will not be imported.</translation>
    </message>
    <message>
        <source>Listy telefonów alarmowych i przypisanych zdarzeń nie są wczytywane.</source>
        <translation>The alarm phone list and the phones assigned to events are not imported.</translation>
    </message>
    <message>
        <source>Wiersze pliku</source>
        <translation>Rows of the file</translation>
    </message>
    <message>
        <source>Wiersz</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Lista</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Telefony</source>
        <translation>Phones</translation>
    </message>
    <message>
        <source>Użytkownik / treść SMS</source>
        <translation>User / SMS text</translation>
    </message>
    <message>
        <source>Uwagi</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>bez zmian</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>zastępuje: %1</source>
        <translation>replaces: %1</translation>
    </message>
    <message>
        <source>&amp;Zastosuj</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Plik jest za duży (lista może mieć najwyżej %1 MiB)</source>
        <translation>The file is too large (a list may be %1 MiB at most)</translation>
    </message>
    <message>
        <source>Plik %1 ma polskie litery zapisane w UTF-8 obok znaków w innym kodowaniu. Zapisz go jako CSV w kodowaniu UTF-8 lub Windows-1250.</source>
        <translation>The file %1 holds Polish letters in UTF-8 beside characters in another encoding. Save it as CSV in the UTF-8 or Windows-1250 encoding.</translation>
    </message>
    <message>
        <source>Plik %1 nie jest arkuszem tekstowym. Zapisz go jako CSV w kodowaniu UTF-8 lub Windows-1250.</source>
        <translation>The file %1 is not a text sheet. Save it as CSV in the UTF-8 or Windows-1250 encoding.</translation>
    </message>
    <message>
        <source>W pliku %1 nie ma numerów telefonów ani treści SMS.</source>
        <translation>The file %1 holds no phone numbers and no SMS texts.</translation>
    </message>
    <message>
        <source>Plik %1 ma więcej niż %2 wierszy z danymi, a lista mieści 128 numerów i 16 treści SMS.</source>
        <translation>The file %1 has more than %2 rows of data, and the lists hold 128 numbers and 16 SMS texts.</translation>
    </message>
    <message>
        <source>Import listy</source>
        <translation>List import</translation>
    </message>
    <message>
        <source>brak numeru telefonu</source>
        <translation>no phone number</translation>
    </message>
    <message>
        <source>numer %1 nie ma 9 cyfr</source>
        <translation>number %1 does not have 9 digits</translation>
    </message>
    <message>
        <source>Znak %1 nie jest dozwolony w nazwie użytkownika</source>
        <translation>The character %1 is not allowed in a user name</translation>
    </message>
    <message>
        <source>treść SMS za długa (najwyżej %1 znaków)</source>
        <translation>SMS text too long (%1 characters at most)</translation>
    </message>
    <message>
        <source>nazwa użytkownika za długa (najwyżej %1 znaków)</source>
        <translation>user name too long (%1 characters at most)</translation>
    </message>
    <message>
        <source>Lp. %1 nie jest pozycją 1–%2</source>
        <translation>No. %1 is not a slot 1–%2</translation>
    </message>
    <message>
        <source>VIP %1: dozwolone TAK, NIE, 1, 0 lub puste pole</source>
        <translation>VIP %1: TAK, NIE, 1, 0 or an empty cell allowed</translation>
    </message>
    <message>
        <source>Lp. %1 podana już w wierszu %2</source>
        <translation>No. %1 already given in line %2</translation>
    </message>
    <message>
        <source>ta sama treść już w wierszu %1</source>
        <translation>the same text already in line %1</translation>
    </message>
    <message>
        <source>ten sam numer już w wierszu %1</source>
        <translation>the same number already in line %1</translation>
    </message>
    <message>
        <source>brak wolnej pozycji na treść SMS</source>
        <translation>no free slot for an SMS text</translation>
    </message>
    <message>
        <source>brak wolnej pozycji w książce telefonicznej</source>
        <translation>no free slot in the phone book</translation>
    </message>
    <message>
        <source>cudzysłów otwarty i niezamknięty do końca pliku</source>
        <translation>a quote opened and not closed before the end of the file</translation>
    </message>
    <message>
        <source>Znak %1 nie jest dozwolony w treści SMS</source>
        <translation>The character %1 is not allowed in an SMS text</translation>
    </message>
    <message>
        <source>Znak %1 nie jest dozwolony w opisie użytkownika</source>
        <translation>The character %1 is not allowed in a user&apos;s description</translation>
    </message>
    <message>
        <source>Znak %1 nie jest dozwolony w opisie modułu</source>
        <translation>The character %1 is not allowed in a module&apos;s description</translation>
    </message>
    <message>
        <source>Pozostało znaków: %1</source>
        <translation>Characters left: %1</translation>
    </message>
    <message>
        <source>Cofnij</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ponów</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Cofnij: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Ponów: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Edycja numeru telefonu</source>
        <translation>Phone number edit</translation>
    </message>
    <message>
        <source>Edycja nazwy użytkownika</source>
        <translation>User name edit</translation>
    </message>
    <message>
        <source>Edycja treści SMS</source>
        <translation>SMS text edit</translation>
    </message>
    <message>
        <source>Zmiana VIP</source>
        <translation>VIP change</translation>
    </message>
    <message>
        <source>Usunięcie numerów telefonów</source>
        <translation>Deletion of phone numbers</translation>
    </message>
    <message>
        <source>Usunięcie treści SMS</source>
        <translation>Deletion of SMS texts</translation>
    </message>
    <message>
        <source>Wybór w zdarzeniu</source>
        <translation>Choice in an event</translation>
    </message>
    <message>
        <source>Wypełnienie w dół</source>
        <translation>Fill down</translation>
    </message>
    <message>
        <source>Usunięcie wpisów zdarzenia</source>
        <translation>Deletion of event entries</translation>
    </message>
    <message>
        <source>Przeniesienie wpisu zdarzenia</source>
        <translation>Move of an event entry</translation>
    </message>
    <message>
        <source>Wyjścia zdarzenia</source>
        <translation>Event outputs</translation>
    </message>
    <message>
        <source>Kopiowanie danych zdarzenia</source>
        <translation>Copy of event data</translation>
    </message>
    <message>
        <source>Kasowanie danych zdarzenia</source>
        <translation>Clearing of event data</translation>
    </message>
    <message>
        <source>Kasowanie danych wszystkich zdarzeń</source>
        <translation>Clearing of all events&apos; data</translation>
    </message>
    <message>
        <source>Kopiowanie użytkowników</source>
        <translation>Copy of users</translation>
    </message>
    <message>
        <source>Przepisanie wszystkich użytkowników</source>
        <translation>Transfer of all users</translation>
    </message>
    <message>
        <source>Wybór numeru alarmowego</source>
        <translation>Choice of an alarm number</translation>
    </message>
    <message>
        <source>Usunięcie numerów alarmowych</source>
        <translation>Deletion of alarm numbers</translation>
    </message>
    <message>
        <source>Przeniesienie numeru alarmowego</source>
        <translation>Move of an alarm number</translation>
    </message>
    <message>
        <source>Histereza</source>
        <translation>Hysteresis</translation>
    </message>
    <message>
        <source>Temperatura MIN.</source>
        <translation>Temperature MIN.</translation>
    </message>
    <message>
        <source>Temperatura MAX.</source>
        <translation>Temperature MAX.</translation>
    </message>
    <message>
        <source>Tryb wyjścia %1</source>
        <translation>Output %1 mode</translation>
    </message>
    <message>
        <source>Czas wyjścia %1</source>
        <translation>Output %1 time</translation>
    </message>
    <message>
        <source>Czas wejścia %1</source>
        <translation>Input %1 time</translation>
    </message>
    <message>
        <source>P&amp;arametry</source>
        <translation>&amp;Parameters</translation>
    </message>
    <message>
        <source>Karty okna</source>
        <translation>Window tabs</translation>
    </message>
    <message>
        <source>Karty ustawień</source>
        <translation>Settings tabs</translation>
    </message>
    <message>
        <source>Powiększenie</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Alarm Temp. MIN. – próg</source>
        <translation>Temp. MIN. alarm – threshold</translation>
    </message>
    <message>
        <source>Koniec alarmu temp. MIN. – histereza</source>
        <translation>End of temp. MIN. alarm – hysteresis</translation>
    </message>
    <message>
        <source>Alarm temp. MAX. – próg</source>
        <translation>Temp. MAX. alarm – threshold</translation>
    </message>
    <message>
        <source>Koniec alarmu temp. MAX. – histereza</source>
        <translation>End of temp. MAX. alarm – hysteresis</translation>
    </message>
    <message>
        <source>Numery alarmowe</source>
        <translation>Alarm numbers</translation>
    </message>
    <message>
        <source>Lista zdarzeń</source>
        <translation>Event list</translation>
    </message>
    <message>
        <source>Wpisy zdarzenia</source>
        <translation>Event entries</translation>
    </message>
    <message>
        <source>Czas impulsu</source>
        <translation>Pulse time</translation>
    </message>
    <message>
        <source>Wyjście %1 – czas impulsu</source>
        <translation>Output %1 – pulse time</translation>
    </message>
    <message>
        <source>Wejście %1 – czas</source>
        <translation>Input %1 – time</translation>
    </message>
    <message>
        <source>w jednostkach 100 ms</source>
        <translation>in units of 100 ms</translation>
    </message>
    <message>
        <source>Nr Centrum SMS – operator</source>
        <translation>SMS centre no. – operator</translation>
    </message>
    <message>
        <source>Medium transm.: TEKO-8</source>
        <translation>Transfer medium: TEKO-8</translation>
    </message>
    <message>
        <source>Medium transm.: Sieć GSM</source>
        <translation>Transfer medium: GSM network</translation>
    </message>
    <message>
        <source>Moduł</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Nr tel.</source>
        <translation>Phone no.</translation>
    </message>
    <message>
        <source>Wynik</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Czas [s]</source>
        <translation>Time [s]</translation>
    </message>
    <message>
        <source>Programowany moduł</source>
        <translation>Module to program</translation>
    </message>
    <message>
        <source>Moduł %1 z %2:</source>
        <translation>Module %1 of %2:</translation>
    </message>
    <message>
        <source>Operacja została przerwana.</source>
        <translation>The operation was cancelled.</translation>
    </message>
    <message>
        <source>Moduły: %1</source>
        <translation>Modules: %1</translation>
    </message>
    <message>
        <source>zakończone powodzeniem: %1</source>
        <translation>succeeded: %1</translation>
    </message>
    <message>
        <source>zakończone niepowodzeniem: %1</source>
        <translation>failed: %1</translation>
    </message>
    <message>
        <source>nie wykonano: %1</source>
        <translation>not done: %1</translation>
    </message>
    <message>
        <source>nie wykonano</source>
        <translation>not done</translation>
    </message>
    <message>
        <source>Bieżący moduł</source>
        <translation>Current module</translation>
    </message>
    <message>
        <source>Wyniki zapisu:</source>
        <translation>Results of the write:</translation>
    </message>
    <message>
        <source>Wyniki zapisu</source>
        <translation>Results of the write</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
</context>
</TS>
