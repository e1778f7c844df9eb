-- Report database (KOLVEN_TEST_REPORT.mdb, not encrypted): the six report tables copied from the
-- case database at every hand-over ("insert into report.X select * from main.X"), so each has
-- exactly the fields of its namesake in the case database, in the same order, and REPORT_NAME.
-- The script is run inside one transaction by the database creator; re-running it is harmless.

-- Title of the report: the school line and the serial of the case as typed.
CREATE TABLE IF NOT EXISTS PRINT_TITLE (
  Title          TEXT,
  serial_project TEXT
);

-- One row per deceased whose problem header was printed; serial_deth is 1 for the first deceased.
CREATE TABLE IF NOT EXISTS PRINT_TEXT2 (
  serial_deth INTEGER,
  name_deth   TEXT,
  and_text    TEXT
);

-- One row per printed heir line of a problem; share in parts of that problem's corrected base.
CREATE TABLE IF NOT EXISTS PRINT_TEXT2_CHILED (
  serial_deth        INTEGER,
  serial_deth_chiled INTEGER,
  name_deth_chiled   TEXT,
  Relation           TEXT,
  share              INTEGER
);

-- One row per printed note and per closing base line of a problem.
CREATE TABLE IF NOT EXISTS NOTS_CHILED (
  serial_deth       INTEGER,
  serial_not_chiled INTEGER,
  name_not_chiled   TEXT
);

-- One row per unified table: the name of the first deceased.
CREATE TABLE IF NOT EXISTS TAWHEED (
  name_deth TEXT
);

-- One row per heir line of the unified table; share may be a percentage or an amount, and
-- max_tareka_ammount is the estate amount as typed.
CREATE TABLE IF NOT EXISTS TAWHEED_CHILED (
  serial_deth_chiled INTEGER,
  name_deth_chiled   TEXT,
  share              REAL,
  max_tareka_ammount TEXT,
  currency_type      TEXT
);

-- Kind of report that applies: 'PERCENT' after the percentages action, 'TARIKA' after the
-- estate action; at most one row.
CREATE TABLE IF NOT EXISTS REPORT_NAME (
  REPORT_NAME TEXT
);
