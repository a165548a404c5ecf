-- Edge rows of the navigation database tests, in the database order the tests expect.
-- Packed frequencies: 0x1134500 = 18040064 (113.45 MHz), 0x3500000 = 55574528 (350 kHz),
-- 0x1103000 = 17838080 (110.30 MHz), 0x1080000 = 17301504 (108.00), 0x1180000 = 18350080 (118.00).
INSERT INTO config (key, val) VALUES ('CycleName', '1310'), ('CycleStartDate', '19SEP13'),
    ('CycleEndDate', '16OCT13');

INSERT INTO Airports (ID, ICAO, Name, Latitude, Longtitude, Elevation) VALUES
    (1, 'ABC', 'ALPHA FIELD', 50.0, 8.5, 355),
    (2, 'EDXX', 'LOW FIELD BELOW THE SEA AND WITH A VERY LONG NAME', 50.2, 8.7, 65486);

INSERT INTO Runways (ID, AirportID, Ident, Length, Width, TrueHeading, Latitude, Longtitude, Elevation) VALUES
    (1, 1, '25C', 13000, 197, 250, 50.04, 8.58, 355),
    (2, 1, '07C', 13000, 197, 70, 50.03, 8.53, 355),
    (3, 2, '09', 5000, 98, 90, 50.2, 8.69, 65486);

-- An ILS with no DME channel, and one with a channel only.
INSERT INTO ILSes (ID, RunwayID, Ident, Freq, Channel, LocCourse, Category, Latitude, Longtitude, Elevation) VALUES
    (1, 1, 'ABC', 17838080, NULL, 249.6, 2, 50.03, 8.53, 364),
    (2, 2, 'IXY', NULL, '047Y', 69.6, 1, 50.04, 8.59, 362);

-- Duplicate idents across kinds; a station with neither frequency nor channel; channel only;
-- 65535 and 32767 elevations; Type 6 and 9; idents with a blank, a quote, '%' and '_' look-alikes.
INSERT INTO Navaids (ID, Ident, Name, Type, Freq, Channel, Latitude, Longtitude, Elevation) VALUES
    (1, 'ABC', 'ALPHA', 1, 18040064, '081X', 50.0, 8.0, 500),
    (2, 'ABC', 'ALPHA NDB', 5, 55574528, NULL, 50.1, 8.1, 65535),
    (3, 'ABC', 'ALPHA TWO', 4, NULL, '017X', 51.0, 9.0, 32767),
    (4, 'NOF', 'NO FREQUENCY', 2, NULL, NULL, 52.0, 9.0, 100),
    (5, 'B C', 'BLANK', 6, 58720256, NULL, 50.5, 8.5, 0),
    (6, 'BXC', 'LOOK-ALIKE', 5, 58720256, NULL, 50.5, 8.6, 0),
    (7, 'DME', 'DME ONLY', 9, 17301504, '017X', 50.6, 8.6, 0),
    (8, 'O''K', 'QUOTE', 1, 18350080, NULL, 50.7, 8.7, 0),
    (9, 'X%', 'PERCENT', 1, 17301504, NULL, 50.8, 8.8, 0),
    (10, 'XY', 'LOOK-ALIKE', 1, 17301504, NULL, 50.9, 8.9, 0),
    (11, 'ABC', 'ALPHA TACAN', 3, NULL, '059Y', 49.0, 7.0, 0);

INSERT INTO Waypoints (ID, Ident, Name, Latitude, Longtitude) VALUES
    (1, 'ABC', '', 49.5, 8.0),
    (2, 'WPT01', '', 50.1, 8.2),
    (3, 'WPT02', '', 50.2, 8.3),
    (4, 'B C', '', 50.3, 8.4),
    (5, 'WPT03', '', 50.4, 8.5),
    -- the airway point of navaid 3, a little off its place: the same place, found once
    (6, 'ABC', '', 51.001, 8.999);

INSERT INTO Airways (Id, Ident) VALUES (1, 'UL1'), (2, 'UL2');
INSERT INTO AirwayLegs (AirwayID, Waypoint1ID, Waypoint2ID, IsStart, IsEnd) VALUES
    (1, 2, 3, 1, 0), (2, 1, 2, 1, 1), (1, 3, 5, 0, 1);

INSERT INTO Terminals (ID, AirportID, Proc, Name, FullName, Rwy) VALUES
    (1, 1, 2, 'SID1', 'SID ONE RW25C', ''),
    (2, 1, 1, 'STAR1', 'STAR ONE', NULL),
    (3, 1, 3, 'APP1', 'ILS RW25C', '25C'),
    (4, 1, 2, 'SID2', 'SID TWO', '07C'),
    (5, 2, 2, 'SID3', 'OTHER AIRPORT', '');

INSERT INTO TerminalLegs (TerminalID, Transition, Type, TrackCode, WptID, Alt) VALUES
    (1, 'ALL', 'SID', 'CD', NULL, NULL),
    (2, 'TR1', 'STAR', 'TF', 3, '5000A'),
    (1, 'ALL', 'SID', 'TF', 2, 'FL70'),
    (2, 'ALL', 'STAR', 'DS', NULL, NULL),
    (1, 'ALL', 'SID', 'HM', 3, '3000B');
