-- Case database (KOLVEN_TEST.mdb): every table of the program and its first data.
-- Fields stand in the order the program stores them: statements of the form
-- "insert into A select * from B" copy by position, so copied tables list the same fields in the
-- same order. Stored order is rowid order; a reader that wants the rows "as stored" orders by rowid.
-- Text fields carry no default (NULL) unless a default is written: several readers tell an empty
-- text from a missing one.
-- The script is run inside one transaction by the database creator; re-running it is harmless.

------------------------------------------------------------------------------------------------
-- Entry steps and modes handed between windows (one row at most; the writer deletes, then inserts)
------------------------------------------------------------------------------------------------

-- Entry step the entry window shows next: 'مصدر المسألة', 'نوع المسألة', 'تفاصيل المسألة',
-- 'مسألة مخزونة' or 'تركة'.
CREATE TABLE IF NOT EXISTS CASE_TYPE (
  case_type TEXT
);

-- Source of the case chosen on the main menu: 'جديدة' or 'مخزونة نموذجية'; empty until a menu entry is used.
CREATE TABLE IF NOT EXISTS RLAS_TABLE (
  RLAS_TABLE TEXT
);

-- Kind of the case chosen on the main menu: 'مفردة' or 'مناسخة'; empty until a menu entry is used.
CREATE TABLE IF NOT EXISTS TYPS_TABLE (
  TYPS_TABLE TEXT
);

-- In-use flag: one row '1' from the first entry window opened until an orderly end; an empty
-- table at start means the previous run ended in order, and the self-test runs.
CREATE TABLE IF NOT EXISTS CHECK_FILE (
  CHECK_FILE TEXT
);

-- One row 's' per program start since the last orderly end (read by the companion program).
CREATE TABLE IF NOT EXISTS LOAD_Dovrel_show_FORM (
  LOAD_Dovrel_show_FORM TEXT
);

-- Source confirmed by the last source step: 'جديدة' (new case) or 'مخزونة' (model case).
CREATE TABLE IF NOT EXISTS ENABLED_CHECK (
  ENABLED_CHECK TEXT
);

-- Report mode: 'تركة', 'مئوية', 'بدون توحيد', 'توحيد فقط' or 'كامل'.
CREATE TABLE IF NOT EXISTS REPORT_DESTRIBUTER (
  REPORT_DESTRIBUTER TEXT
);

-- Last non-zero estate amount typed on the estate step.
CREATE TABLE IF NOT EXISTS tarika_amount (
  tarika_amount REAL
);

-- Preparer of the case last run, for the printed report (no row for none or '-').
CREATE TABLE IF NOT EXISTS DATA_ENTRY_NAME_REPORT (
  DATA_ENTRY_NAME TEXT
);

-- Addressee body of the case last run, for the printed report (no row for none or '-').
CREATE TABLE IF NOT EXISTS ADRESS_ENTRY_NAME_REPORT (
  ADRESS_ENTRY_NAME TEXT
);

------------------------------------------------------------------------------------------------
-- Single case in hand, its archive and the pick lists
------------------------------------------------------------------------------------------------

-- The single case in hand, one row per heir; ar is the entry order, given by the database and
-- never reused, so rows keep their order after deletions. case_no is 0 until the case is stored.
-- PRACTIC_SINGLE is filled from this table with "select *" and lists the same fields in this order.
CREATE TABLE IF NOT EXISTS WARITH (
  ar                INTEGER PRIMARY KEY AUTOINCREMENT,
  warith_relation   TEXT,
  warith_name       TEXT,
  deth_name         TEXT,
  case_name         TEXT,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT,
  case_no           INTEGER DEFAULT 0,
  no_check          INTEGER,
  case_level        TEXT
);

-- Stored single cases, one row per heir; ar is the heir's ar in WARITH when the case was stored
-- (a copied value, not a key), and a recalled case is read back ordered by it.
-- The indexes of the archive tables and the stored-case list WARITH_GENERAL_LIST (one line per
-- case, kept by triggers on this table) are made by the program, for new and older databases
-- alike: src/data/archive_schema.cpp.
CREATE TABLE IF NOT EXISTS WARITH_GENERAL (
  case_no           INTEGER,
  deth_name         TEXT,
  case_name         TEXT,
  warith_relation   TEXT,
  warith_name       TEXT,
  ar                INTEGER,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT,
  no_check          INTEGER
);

-- Relation names offered in the relation lists, ordered by au; every name is a class name the
-- solver knows.
CREATE TABLE IF NOT EXISTS RELATIONS (
  relations TEXT NOT NULL UNIQUE,
  au        INTEGER
);

-- Preparer pick list. The key makes a repeated name a refused row, which the
-- "insert or ignore" of the lists skips, so each name is listed once.
CREATE TABLE IF NOT EXISTS DATA_ENTRY_NAME (
  DATA_ENTRY_NAME TEXT UNIQUE
);

-- Addressee pick list; '-' stands for no addressee. Same key as the preparer list.
CREATE TABLE IF NOT EXISTS ADRESS_ENTRY_NAME (
  ADRESS_ENTRY_NAME TEXT UNIQUE
);

-- Currency pick list of the estate step, one name per row.
CREATE TABLE IF NOT EXISTS currency_name (
  currency_name TEXT UNIQUE
);

------------------------------------------------------------------------------------------------
-- Model cases
------------------------------------------------------------------------------------------------

-- Catalogue of the model cases of the file STORG: number and title. Read only.
CREATE TABLE IF NOT EXISTS STORDE_STANDERD (
  storde_case_no   INTEGER,
  storde_case_name TEXT
);

-- Last chosen range of model cases (filled with "select *" from STORDE_STANDERD).
CREATE TABLE IF NOT EXISTS STORDE_STANDERD_FROM_TO (
  storde_case_no   INTEGER,
  storde_case_name TEXT
);

-- Queue of a batch run of model cases (filled with "select *" from STORDE_STANDERD); not empty
-- while a batch is running.
CREATE TABLE IF NOT EXISTS STORDE_STANDERD_TEMP (
  storde_case_no   INTEGER,
  storde_case_name TEXT
);

------------------------------------------------------------------------------------------------
-- Successive deaths
------------------------------------------------------------------------------------------------

-- Successive-deaths case in hand, one row per grid line (a deceased line or an heir line);
-- arrange is the death block, ar the line number given by the database. The name fields never
-- hold NULL (a NULL written is stored as the empty text): the pick-list statements use
-- "not in (select deth_name ...)", which a NULL would empty. case_no is 0 for a case never stored.
CREATE TABLE IF NOT EXISTS MUNASKA_TEMP (
  case_no           INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
  warith_relation   TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
  warith_name       TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
  deth_name         TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
  deth_status       TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
  arrange           INTEGER,
  ar                INTEGER PRIMARY KEY AUTOINCREMENT,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT
);

-- Deceased of the successive-deaths case handed to the solver, one row per death block.
CREATE TABLE IF NOT EXISTS DETH (
  deth_name         TEXT,
  arrange           INTEGER,
  deth_status       TEXT,
  case_name         TEXT,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT,
  arrange_general   INTEGER
);

-- Heirs of the successive-deaths case handed to the solver, one row per heir line; ar is the
-- stored line order of a recalled case (a copied value, empty after a rebuild), not a key.
CREATE TABLE IF NOT EXISTS WARITH_DUBLE (
  WARITH_name     TEXT,
  arrange         INTEGER,
  WARITH_relation TEXT,
  arrange_general INTEGER,
  ar              INTEGER
);

-- Stored successive-deaths cases: one row per deceased.
CREATE TABLE IF NOT EXISTS DETH_GENERAL (
  case_no           INTEGER,
  case_name         TEXT,
  deth_name         TEXT,
  arrange           INTEGER,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT
);

-- Stored successive-deaths cases: one row per heir line (ar copied from WARITH_DUBLE, may be empty).
CREATE TABLE IF NOT EXISTS WARITH_DUBLE_GENERAL (
  warith_name     TEXT,
  warith_relation TEXT,
  case_no         INTEGER,
  arrange         INTEGER,
  ar              INTEGER
);

-- Scratch: the deth_name of every line of MUNASKA_TEMP.
CREATE TABLE IF NOT EXISTS CHECK_DETH (
  deth_name TEXT
);

-- Scratch: the persons a pick list of the successive-deaths grid offers or checks against.
CREATE TABLE IF NOT EXISTS CHECK_NAME (
  warith_name TEXT
);

------------------------------------------------------------------------------------------------
-- Training
------------------------------------------------------------------------------------------------

-- Bank of test problems, one row per heir; numbers 1-50 level 1, 51-85 level 2, 86-115 level 3.
-- Read only; ar orders the heirs of a problem.
CREATE TABLE IF NOT EXISTS WARITH_GENERAL_TEST (
  case_no           INTEGER,
  case_name         TEXT,
  deth_name         TEXT,
  warith_relation   TEXT,
  warith_name       TEXT,
  ar                INTEGER,
  no_check          INTEGER,
  case_level        TEXT,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT
);

-- Problem numbers of one draw, in drawing order (rowid). The key refuses a number drawn twice,
-- so a draw goes on until it holds five different numbers.
CREATE TABLE IF NOT EXISTS TEST_CASE_NO_WAJBA (
  case_no INTEGER UNIQUE
);

-- Problems of the current set not loaded yet (filled from TEST_CASE_NO_WAJBA).
CREATE TABLE IF NOT EXISTS TEST_CASE_NO_WAJBA_MAIN (
  case_no INTEGER UNIQUE
);

-- Answered heirs of the problems of the current set that count as passed so far; no_check holds
-- the student's share. Filled with "insert into PRACTIC_SINGLE select * from warith": the same
-- fields as WARITH in the same order. ar is a plain number here, not a key: it must take the
-- copied ar of WARITH as it is, and an attempt copies rows whose ar may already have stood here.
CREATE TABLE IF NOT EXISTS PRACTIC_SINGLE (
  ar                INTEGER,
  warith_relation   TEXT,
  warith_name       TEXT,
  deth_name         TEXT,
  case_name         TEXT,
  DATA_ENTRY_NAME   TEXT,
  ADRESS_ENTRY_NAME TEXT,
  case_no           INTEGER,
  no_check          INTEGER,
  case_level        TEXT
);

-- Scratch: the distinct problem numbers of PRACTIC_SINGLE, counted for the final mark.
CREATE TABLE IF NOT EXISTS PRACTIC_SINGLE_TEMP (
  case_no INTEGER
);

-- Retries asked for on the current problem (one row; no row means none).
CREATE TABLE IF NOT EXISTS Q_TIMES (
  Q_TIMES INTEGER
);

-- Chosen level of the test problems: '2' or '3'; no row means level 1. Kept across runs.
CREATE TABLE IF NOT EXISTS OPTION_LEVEL_NO (
  OPTION_LEVEL_NO TEXT
);

-- Number of heirs per relation of the problem in WARITH (case_no holds the count).
CREATE TABLE IF NOT EXISTS WAREETH_TYPES_IN_CASE (
  warith_relation TEXT,
  case_no         INTEGER
);

-- Bank of test questions, one row per heir of a question; unser is the right answer, arr the
-- display order. Read only.
CREATE TABLE IF NOT EXISTS QUESTUNS (
  q_no    INTEGER,
  questun TEXT,
  unser   TEXT,
  arr     INTEGER
);

-- The test question in hand with the student's answers.
CREATE TABLE IF NOT EXISTS QUESTUNS_TEMP (
  questun    TEXT,
  unser      TEXT,
  arr        INTEGER,
  user_unser TEXT
);

-- Hand-over of the problem or case to reopen: its number, and "case" always '1'.
CREATE TABLE IF NOT EXISTS case_no (
  case_no INTEGER,
  "case"  TEXT
);

------------------------------------------------------------------------------------------------
-- Results of the last solve. No key: rows are read in the order they were stored (rowid).
-- The six tables after PRINT_TEXT are copied whole into the report database, whose tables have
-- exactly these fields in this order.
------------------------------------------------------------------------------------------------

-- Report lines exactly as the solving window printed them; numbers are stored as decimal text.
CREATE TABLE IF NOT EXISTS PRINT_TEXT (
  ser        TEXT,
  deth_name  TEXT,
  unit       TEXT,
  case_ser   TEXT,
  print_text TEXT,
  kinds      TEXT,
  share      TEXT
);

-- Laid-out copy of PRINT_TEXT for direct printing ("insert into PRINT_TEXT_LAYOUT select * from
-- PRINT_TEXT"); the line's text field is spelled PRINT_TEXT here.
CREATE TABLE IF NOT EXISTS PRINT_TEXT_LAYOUT (
  ser        TEXT,
  deth_name  TEXT,
  unit       TEXT,
  case_ser   TEXT,
  PRINT_TEXT TEXT,
  kinds      TEXT,
  share      TEXT
);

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

------------------------------------------------------------------------------------------------
-- First data
------------------------------------------------------------------------------------------------

-- Relation names: the class names of the heir-class table for codes 1 to 127, without the
-- placeholders and the delete mark "*". Principal heirs come first ('اخ لام' beside 'اخت لام'),
-- then grandmothers, paternal grandfathers, residuaries and distant kindred; the other names the
-- solver folds onto other classes come last.
INSERT OR IGNORE INTO RELATIONS (relations, au) VALUES
  ('اب', 1),
  ('ام', 2),
  ('جد', 3),
  ('زوج', 4),
  ('زوجة', 5),
  ('بنت', 6),
  ('بنت ابن', 7),
  ('بنت ابن ابن', 8),
  ('اخت', 9),
  ('اخت لاب', 10),
  ('اخت لام', 11),
  ('اخ لام', 12),
  ('ابن', 13),
  ('ابن ابن', 14),
  ('ابن ابن ابن', 15),
  ('اخ', 16),
  ('اخ لاب', 17),
  ('ام ام', 18),
  ('ام ام ام', 19),
  ('ام ام ام ام', 20),
  ('ام اب', 21),
  ('ام ام اب', 22),
  ('ام اب اب', 23),
  ('ام ام ام اب', 24),
  ('ام ام اب اب', 25),
  ('ام اب اب اب', 26),
  ('اب اب', 27),
  ('اب اب اب', 28),
  ('اب اب اب اب', 29),
  ('ابن اخ', 30),
  ('ابن اخ لاب', 31),
  ('ابن ابن اخ', 32),
  ('ابن ابن اخ لاب', 33),
  ('عم', 34),
  ('عم لاب', 35),
  ('ابن عم', 36),
  ('ابن عم لاب', 37),
  ('ابن ابن عم', 38),
  ('ابن ابن عم لاب', 39),
  ('عم اب', 40),
  ('عم اب لاب', 41),
  ('ابن عم اب', 42),
  ('ابن عم اب لاب', 43),
  ('المعتق', 44),
  ('ابن المعتق', 45),
  ('اب المعتق', 46),
  ('اخ المعتق', 47),
  ('اخ المعتق لاب', 48),
  ('ابن بنت', 49),
  ('بنت بنت', 50),
  ('ابن بنت ابن', 51),
  ('بنت بنت ابن', 52),
  ('ابن ابن بنت', 53),
  ('بنت ابن بنت', 54),
  ('اب ام', 55),
  ('اب ام اب', 56),
  ('اب ام ام', 57),
  ('اب اب ام', 58),
  ('ام اب ام', 59),
  ('ابن اخت', 60),
  ('بنت اخ', 61),
  ('ابن اخت لاب', 62),
  ('بنت اخ لاب', 63),
  ('ابن اخ لام', 64),
  ('بنت اخ لام', 65),
  ('بنت ابن اخ', 66),
  ('بنت ابن اخ لاب', 67),
  ('عمة', 68),
  ('عمة لاب', 69),
  ('عم لام', 70),
  ('عمة لام', 71),
  ('خال', 72),
  ('خالة', 73),
  ('خال لاب', 74),
  ('خالة لاب', 75),
  ('خال لام', 76),
  ('خالة لام', 77),
  ('بنت عم', 78),
  ('بنت عم لاب', 79),
  ('ابن عمة', 80),
  ('بنت عمة', 81),
  ('ابن عمة لاب', 82),
  ('بنت عمة لاب', 83),
  ('ابن عم لام', 84),
  ('بنت عم لام', 85),
  ('ابن خال', 86),
  ('بنت خال', 87),
  ('ابن خال لاب', 88),
  ('بنت خال لاب', 89),
  ('ابن خال لام', 90),
  ('بنت خال لام', 91),
  ('عمة اب', 92),
  ('عمة اب لاب', 93),
  ('عم اب لام', 94),
  ('عمة اب لام', 95),
  ('خال اب', 96),
  ('خالة اب', 97),
  ('خال اب لاب', 98),
  ('خالة اب لاب', 99),
  ('خال اب لام', 100),
  ('خالة اب لام', 101),
  ('بنت اخت', 102),
  ('بنت اخت لاب', 103),
  ('ابن اخت لام', 104),
  ('بنت اخت لام', 105),
  ('ابن بنت بنت', 106),
  ('بنت بنت بنت', 107),
  ('ابن عمة لام', 108),
  ('بنت عمة لام', 109),
  ('ابن خالة', 110),
  ('بنت خالة', 111),
  ('ابن خالة لاب', 112),
  ('بنت خالة لاب', 113),
  ('ابن خالة لام', 114),
  ('بنت خالة لام', 115);

-- Currencies offered by the estate step (it proposes 'دينار' itself).
INSERT OR IGNORE INTO currency_name (currency_name) VALUES
  ('دينار'),
  ('درهم'),
  ('ريال'),
  ('جنيه'),
  ('دولار');

-- The catalogue of model cases (their records are in the data file STORG beside the program);
-- 999 offers every model case in turn. Seeded only into an empty catalogue.
INSERT INTO STORDE_STANDERD (storde_case_no, storde_case_name)
SELECT no, name FROM (
  SELECT 1 AS no, 'ابن وبنتان وام' AS name
  UNION ALL
  SELECT 2, 'عول: بنتان وزوج واب وام وابن ابن'
  UNION ALL
  SELECT 3, 'ثلاثة ابناء'
  UNION ALL
  SELECT 4, 'خمسة ابناء'
  UNION ALL
  SELECT 5, 'ابنان وبنت'
  UNION ALL
  SELECT 6, 'اب وبنت'
  UNION ALL
  SELECT 7, 'اب وام'
  UNION ALL
  SELECT 8, 'اب وحده'
  UNION ALL
  SELECT 9, 'الغراوين مع الزوج'
  UNION ALL
  SELECT 10, 'الغراوين مع الزوجة'
  UNION ALL
  SELECT 11, 'بنت وبنتا ابن ( رد )'
  UNION ALL
  SELECT 12, 'القريب المبارك'
  UNION ALL
  SELECT 13, 'جد وبنت'
  UNION ALL
  SELECT 14, 'جد واخ شقيق - شافعي'
  UNION ALL
  SELECT 15, 'جد واخوان شقيقان - شافعي'
  UNION ALL
  SELECT 16, 'جد وثلاثة اخوة اشقاء - شافعي'
  UNION ALL
  SELECT 17, 'زوج وجد واخ شقيق - شافعي'
  UNION ALL
  SELECT 18, 'زوجة وام وجد واخوان شقيقان - شافعي'
  UNION ALL
  SELECT 19, 'زوجة وجد واخ شقيق واختان شقيقتان - شافعي'
  UNION ALL
  SELECT 20, 'جد واخت شقيقة - شافعي'
  UNION ALL
  SELECT 21, 'جد واخت شقيقة واخ لاب - شافعي'
  UNION ALL
  SELECT 22, 'جد واخت شقيقة واخت لاب - شافعي'
  UNION ALL
  SELECT 23, 'زوج وام وجد واخ شقيق - شافعي'
  UNION ALL
  SELECT 24, 'ام وجد وثلاثة اخوة اشقاء - شافعي'
  UNION ALL
  SELECT 25, 'زوج وام وبنتان وجد واخ شقيق - شافعي'
  UNION ALL
  SELECT 26, 'ام وجد وسبع اخوات شقيقات - شافعي'
  UNION ALL
  SELECT 27, 'زوج وام وجد واخت شقيقة واخت لاب - شافعي'
  UNION ALL
  SELECT 28, 'زوج وام وجد واختان شقيقتان - شافعي'
  UNION ALL
  SELECT 29, 'جد واخت شقيقة واختان لاب - شافعي'
  UNION ALL
  SELECT 30, 'جد واخ شقيق - حنفي'
  UNION ALL
  SELECT 31, 'جد وخمسة اخوة اشقاء - حنفي'
  UNION ALL
  SELECT 32, 'جد واخوان شقيقان - حنفي'
  UNION ALL
  SELECT 33, 'زوج وام وجد واخ شقيق - حنفي'
  UNION ALL
  SELECT 34, 'اربع زوجات وجد واخ شقيق - حنفي'
  UNION ALL
  SELECT 35, 'المسألة المشركة - حنفي'
  UNION ALL
  SELECT 36, 'المسألة المشركة - شافعي'
  UNION ALL
  SELECT 37, 'المسألة الاكدرية - شافعي'
  UNION ALL
  SELECT 38, 'الاكدرية مع اخت لاب - شافعي'
  UNION ALL
  SELECT 39, 'زوج وام وجد واخت شقيقة - حنفي'
  UNION ALL
  SELECT 40, 'بنت واخت شقيقة'
  UNION ALL
  SELECT 41, 'اخت شقيقة واخت لاب ( رد )'
  UNION ALL
  SELECT 42, 'زوجة وابنا اخ شقيق'
  UNION ALL
  SELECT 43, 'عم وابن اخ شقيق'
  UNION ALL
  SELECT 44, 'جد يحجب امه - شافعي'
  UNION ALL
  SELECT 45, 'اب وام اب وام ام ام - شافعي'
  UNION ALL
  SELECT 46, 'اب وام اب وام ام ام - حنفي'
  UNION ALL
  SELECT 47, 'ام ام وام اب وابن'
  UNION ALL
  SELECT 48, 'ام ام وام ام اب وابن - حنفي'
  UNION ALL
  SELECT 49, 'ام ام وام ام اب وابن - شافعي'
  UNION ALL
  SELECT 50, 'ام اب وام ام ام وابن - شافعي'
  UNION ALL
  SELECT 51, 'ام اب وام ام ام وابن - حنفي'
  UNION ALL
  SELECT 52, 'ام اب وحدها ( رد )'
  UNION ALL
  SELECT 53, 'زوج واختان شقيقتان ( عول )'
  UNION ALL
  SELECT 54, 'ام وبنت ( رد )'
  UNION ALL
  SELECT 55, 'زوجة وام ( رد مع احد الزوجين )'
  UNION ALL
  SELECT 56, 'زوجتان وام'
  UNION ALL
  SELECT 57, 'المنبرية: زوجة وبنتان واب وام'
  UNION ALL
  SELECT 58, 'زوج واخت شقيقة واخت لاب وام'
  UNION ALL
  SELECT 59, 'زوج وام واخوان لام'
  UNION ALL
  SELECT 60, 'زوج وحده ( بيت المال )'
  UNION ALL
  SELECT 61, 'ابن بنت وحده'
  UNION ALL
  SELECT 62, 'زوج وابن بنت'
  UNION ALL
  SELECT 63, 'عمة وخال ( الجهتان )'
  UNION ALL
  SELECT 64, 'زوجة وعمة وخال'
  UNION ALL
  SELECT 65, 'بنت عم وحدها'
  UNION ALL
  SELECT 66, 'خالة اب لام وحدها'
  UNION ALL
  SELECT 67, 'خال اب لام وخالة اب لام'
  UNION ALL
  SELECT 68, 'ابن بنت ابن وبنتا بنت ابن'
  UNION ALL
  SELECT 69, 'بنت بنت وابن اخت'
  UNION ALL
  SELECT 70, 'خالة وحدها'
  UNION ALL
  SELECT 71, 'عم لام وخال'
  UNION ALL
  SELECT 72, 'ابن اخت وبنت اخ'
  UNION ALL
  SELECT 73, 'زوجة وبنت وبنت ابن واخت شقيقة'
  UNION ALL
  SELECT 74, 'ام واخوان لام واخ شقيق'
  UNION ALL
  SELECT 75, 'بنت وبنت ابن وعم'
  UNION ALL
  SELECT 76, 'زوجة وام اب وعم'
  UNION ALL
  SELECT 77, 'بنتان وبنتا ابن وابن ابن'
  UNION ALL
  SELECT 78, 'ام واخ شقيق واخت شقيقة'
  UNION ALL
  SELECT 79, 'ثلاث زوجات وخمس بنات وسبعة اخوة اشقاء'
  UNION ALL
  SELECT 80, 'شخص ورث بصلتين: زوج وابن عم'
  UNION ALL
  SELECT 81, 'مناسخة: زوج وابن ثم مات الابن'
  UNION ALL
  SELECT 82, 'مناسخة: زوجة وابن ثم مات الابن عن امه وابنه'
  UNION ALL
  SELECT 83, 'مناسخة بثلاثة متوفين'
  UNION ALL
  SELECT 84, 'مناسخة: متوفى وارث لمتوفيين قبله'
  UNION ALL
  SELECT 85, 'مناسخة: متوفى لم يرث شيئا'
  UNION ALL
  SELECT 86, 'مناسخة: اسم المتوفى الثاني لا يطابق الوارث'
  UNION ALL
  SELECT 87, 'مناسخة: زوجة وابن وبنت ثم مات الابن ( عول )'
  UNION ALL
  SELECT 999, 'جميع المسائل النموذجية'
) WHERE NOT EXISTS (SELECT 1 FROM STORDE_STANDERD);
