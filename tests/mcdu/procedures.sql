-- Rows for the revision pages, added to the navigation database fixture: an airport of six runways
-- with procedures of every runway rule, transitions and leg kinds; an airport past every list's size;
-- an airway of two segments; places for the place-bearing entries.
INSERT INTO Airports (ID, ICAO, Name, Latitude, Longtitude, Elevation) VALUES
    (3, 'EDPP', 'PROCEDURE FIELD', 48.0, 11.0, 1500),
    (4, 'EDBG', 'BIG FIELD', 47.0, 10.0, 1000),
    (5, 'EDNW', 'NEW DESTINATION', 49.0, 12.0, 800);

-- 27R (ID 11) has the ILS; a heading of 269.6 is drawn 270.
INSERT INTO Runways (ID, AirportID, Ident, Length, Width, TrueHeading, Latitude, Longtitude, Elevation) VALUES
    (10, 3, '09L', 10000, 150, 89.6, 48.0, 10.95, 1500),
    (11, 3, '27R', 10000, 150, 269.6, 48.0, 11.05, 1500),
    (12, 3, '09R', 8000, 150, 89.6, 47.99, 10.95, 1500),
    (13, 3, '27L', 8000, 150, 269.6, 47.99, 11.05, 1500),
    (14, 3, '18', 6000, 100, 180.0, 48.02, 11.0, 1500),
    (15, 3, '36', 6000, 100, 0.0, 47.98, 11.0, 1500);
INSERT INTO ILSes (ID, RunwayID, Ident, Freq, Channel, LocCourse, Category, Latitude, Longtitude, Elevation) VALUES
    (10, 11, 'IPP', 17838080, NULL, 269.6, 3, 48.0, 10.95, 1500);

INSERT INTO Waypoints (ID, Ident, Name, Latitude, Longtitude) VALUES
    (20, 'PPA', '', 48.0, 10.8),
    (21, 'PPB', '', 48.1, 10.7),
    (22, 'PPC', '', 48.2, 10.6),
    (23, 'PPD', '', 48.3, 10.5),
    (24, 'PPE', '', 48.4, 10.4),
    (25, 'PPF', '', 48.0, 11.3),
    (26, 'PPG', '', 48.1, 11.4),
    (30, 'AW1', '', 50.5, 9.0),
    (31, 'AW2', '', 50.6, 9.2),
    (32, 'AW3', '', 50.7, 9.4),
    (33, 'AW4', '', 50.8, 9.6),
    (34, 'AW5', '', 50.9, 9.8),
    (35, 'AW6', '', 51.0, 10.0);

-- The runway rules: "Rwy" empty with the runway in FullName; "Rwy" set; neither (every runway); another
-- runway; a lower-case "Rwy", which is not 27R.
INSERT INTO Terminals (ID, AirportID, Proc, Name, FullName, Rwy) VALUES
    (20, 3, 2, 'DEP1', 'DEPARTURE ONE RW27R AND MORE', NULL),
    (21, 3, 2, 'DEP2', 'DEPARTURE TWO', '27R'),
    (22, 3, 2, 'DEP3', 'EVERY RUNWAY', ''),
    (23, 3, 2, 'DEP4', 'OTHER RUNWAY', '09L'),
    (24, 3, 2, 'DEP5', 'LOWER CASE', '27r'),
    (25, 3, 1, 'ARR1', 'ARRIVAL ONE', '27R'),
    (26, 3, 3, 'APP27R', 'ILS RW27R', '');

-- DEP1: every kind of leg. DEP2: the transitions A, A, B, ALL, A. ARR1: a bare altitude on an arrival.
INSERT INTO TerminalLegs (TerminalID, Transition, Type, TrackCode, WptID, Alt) VALUES
    (20, 'ALL', 'SID', 'CA', NULL, '1500A'),
    (20, 'ALL', 'SID', 'TF', 20, 'FL120'),
    (20, 'ALL', 'SID', 'TF', 21, '5000A'),
    (20, 'ALL', 'SID', 'TF', 22, '5000B'),
    (20, 'ALL', 'SID', 'TF', 23, '5000'),
    (20, 'ALL', 'SID', 'DS', NULL, NULL),
    (20, 'ALL', 'SID', 'HM', 24, '3000'),
    (20, 'ALL', 'SID', 'CD', 24, NULL),
    (20, 'ALL', 'SID', 'TF', NULL, '4000'),
    (20, 'ALL', 'SID', 'TF', 99, '4000'),
    (20, 'ALL', 'SID', 'TF', 24, NULL),
    (21, 'A', 'SID1', 'TF', 20, NULL),
    (21, 'A', 'SID1', 'TF', 21, NULL),
    (21, 'B', 'SID2', 'TF', 22, NULL),
    (21, 'ALL', 'SID', 'TF', 23, NULL),
    (21, 'A', 'SID3', 'TF', 24, NULL),
    (25, 'ALL', 'STAR', 'TF', 25, '5000'),
    (25, 'ALL', 'STAR', 'TF', 26, 'FL80B'),
    (26, 'ALL', 'APP', 'IF', 26, '3000');

-- EDBG: 25 runways, 60 departures, one with 25 transitions.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25)
INSERT INTO Runways (ID, AirportID, Ident, Length, Width, TrueHeading, Latitude, Longtitude, Elevation)
    SELECT 100 + i, 4, printf('R%02d', i), 9000, 150, 90.0, 47.0, 10.0, 1000 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO Terminals (ID, AirportID, Proc, Name, FullName, Rwy)
    SELECT 100 + i, 4, 2, printf('BIG%02d', i), 'EVERY RUNWAY', '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25)
INSERT INTO TerminalLegs (TerminalID, Transition, Type, TrackCode, WptID, Alt)
    SELECT 101, printf('T%02d', i), 'SID', 'TF', 20, NULL FROM n;

-- UL3: AW1 AW2 AW3 on one segment, AW4 AW5 AW6 on the next.
INSERT INTO Airways (Id, Ident) VALUES (3, 'UL3');
INSERT INTO AirwayLegs (AirwayID, Waypoint1ID, Waypoint2ID, IsStart, IsEnd) VALUES
    (3, 30, 31, 1, 0), (3, 31, 32, 0, 1), (3, 33, 34, 1, 0), (3, 34, 35, 0, 1);
