#include "solver/state/heir_classes.hpp"

#include <cstring>

namespace tarnafal::solver {

const std::array<std::string_view, kClassCodes + 1> kClassNames = {
    "",
    // 1-17: principal heirs; 1-12 can take a fixed share
    "اب",
    "ام",
    "جد",
    "زوج",
    "زوجة",
    kPlaceholderName,
    "بنت",
    "بنت ابن",
    "بنت ابن ابن",
    "اخت",
    "اخت لاب",
    "اخت لام",
    "ابن",
    "ابن ابن",
    "ابن ابن ابن",
    "اخ",
    "اخ لاب",
    // 18-26: grandmothers by line and generation
    "ام ام",
    "ام ام ام",
    "ام ام ام ام",
    "ام اب",
    "ام ام اب",
    "ام اب اب",
    "ام ام ام اب",
    "ام ام اب اب",
    "ام اب اب اب",
    // 27-45: residuaries, tried in code order
    "ابن اخ",
    "ابن اخ لاب",
    "ابن ابن اخ",
    "ابن ابن اخ لاب",
    "عم",
    "عم لاب",
    "ابن عم",
    "ابن عم لاب",
    "ابن ابن عم",
    "ابن ابن عم لاب",
    "عم اب",
    "عم اب لاب",
    "ابن عم اب",
    "ابن عم اب لاب",
    "المعتق",
    "ابن المعتق",
    "اب المعتق",
    "اخ المعتق",
    "اخ المعتق لاب",
    // 46-95: distant kindred
    "ابن بنت",
    "بنت بنت",
    "ابن بنت ابن",
    "بنت بنت ابن",
    "ابن ابن بنت",
    "بنت ابن بنت",
    "اب ام",
    kPlaceholderName,
    "اب ام اب",
    "اب ام ام",
    "اب اب ام",
    "ام اب ام",
    "ابن اخت",
    "بنت اخ",
    "ابن اخت لاب",
    "بنت اخ لاب",
    "ابن اخ لام",
    "بنت اخ لام",
    kPlaceholderName,
    "بنت ابن اخ",
    kPlaceholderName,
    "بنت ابن اخ لاب",
    kPlaceholderName,
    "عمة",
    kPlaceholderName,
    "عمة لاب",
    "عم لام",
    "عمة لام",
    "خال",
    "خالة",
    "خال لاب",
    "خالة لاب",
    "خال لام",
    "خالة لام",
    kPlaceholderName,
    "بنت عم",
    kPlaceholderName,
    "بنت عم لاب",
    "ابن عمة",
    "بنت عمة",
    "ابن عمة لاب",
    "بنت عمة لاب",
    "ابن عم لام",
    "بنت عم لام",
    "ابن خال",
    "بنت خال",
    "ابن خال لاب",
    "بنت خال لاب",
    "ابن خال لام",
    "بنت خال لام",
    // 96-98: paternal grandfathers by generation
    "اب اب",
    "اب اب اب",
    "اب اب اب اب",
    // 99: delete marker
    "*",
    // 100-112: distant kindred
    kPlaceholderName,
    "عمة اب",
    kPlaceholderName,
    "عمة اب لاب",
    "عم اب لام",
    "عمة اب لام",
    "خال اب",
    "خالة اب",
    "خال اب لاب",
    "خالة اب لاب",
    kPlaceholderName,
    "خال اب لام",
    "خالة اب لام",
    // 113-127: relation texts counted under other classes
    "بنت اخت",
    "اخ لام",
    "بنت اخت لاب",
    "ابن اخت لام",
    "بنت اخت لام",
    "ابن بنت بنت",
    "بنت بنت بنت",
    "ابن عمة لام",
    "بنت عمة لام",
    "ابن خالة",
    "بنت خالة",
    "ابن خالة لاب",
    "بنت خالة لاب",
    "ابن خالة لام",
    "بنت خالة لام",
    // 128: never matched
    "بيت المال",
};

namespace {
// The class names in a table of 256 places, each name at a place its bytes choose, holding the
// name's lowest code. Every heir of every case and model case is looked up here. The table is never
// full, so that a search always ends at a free place.
constexpr std::size_t kNamePlaces = 256;
static_assert(kLookupLast < static_cast<int>(kNamePlaces) && kLookupLast <= 255);

// The first and last eight bytes of a text (overlapping when it is shorter than sixteen), the first
// and last four of a text of four to seven bytes, or the bytes of a shorter one: with its length
// they are the whole of a text of up to sixteen bytes.
struct NameBytes {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
};

template <typename Whole>
Whole loadBytes(const char* at) {
  Whole bytes = 0;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

NameBytes nameBytes(std::string_view text) {
  const char* const at = text.data();
  const std::size_t size = text.size();
  NameBytes bytes;
  if (size >= 8) {
    bytes.head = loadBytes<std::uint64_t>(at);
    bytes.tail = loadBytes<std::uint64_t>(at + size - 8);
  } else if (size >= 4) {
    bytes.head = loadBytes<std::uint32_t>(at);
    bytes.tail = loadBytes<std::uint32_t>(at + size - 4);
  } else {
    for (std::size_t i = 0; i < size; ++i) bytes.head |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  }
  return bytes;
}

std::size_t namePlace(const NameBytes& bytes, std::size_t size) {
  std::uint64_t mixed = (bytes.head ^ (bytes.tail * 0x9E3779B97F4A7C15ULL) ^ size) * 0xC2B2AE3D27D4EB4FULL;
  mixed ^= mixed >> 31;
  return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15ULL) >> 56);  // the top eight bits: 0..255
}

struct NamePlace {
  int code = 0;  // 0: a free place
  std::size_t size = 0;
  NameBytes bytes;
  RelationLookup lookup;  // what the intake makes of the name
};
using NameTable = std::array<NamePlace, kNamePlaces>;

// The place of the name equal to `text`, or nothing.
inline const NamePlace* findName(const NameTable& table, std::string_view text) {
  const NameBytes bytes = nameBytes(text);
  for (std::size_t place = namePlace(bytes, text.size());; place = (place + 1) % kNamePlaces) {
    const NamePlace& at = table[place];
    if (at.code == 0) return nullptr;
    // A text longer than sixteen bytes has bytes in its middle that the two ends do not hold.
    if (at.size == text.size() && at.bytes.head == bytes.head && at.bytes.tail == bytes.tail &&
        (text.size() <= 16 || kClassNames[static_cast<std::size_t>(at.code)] == text)) {
      return &at;
    }
  }
}

// Built once, out of the way of the lookups. The placeholder of unused codes is left out: it is a
// name no relation may take, even typed as seven asterisks.
[[gnu::noinline]] NameTable builtNameTable() {
  NameTable byName{};
  // In ascending order, so that a name two codes carry is found under the lower one.
  for (int code = 1; code <= kLookupLast; ++code) {
    const std::string_view name = kClassNames[static_cast<std::size_t>(code)];
    if (name == kPlaceholderName || findName(byName, name) != nullptr) continue;
    const NameBytes bytes = nameBytes(name);
    std::size_t place = namePlace(bytes, name.size());
    while (byName[place].code != 0) place = (place + 1) % kNamePlaces;
    const RelationLookup lookup = code == kDeleteMarker
                                      ? RelationLookup{RelationLookup::Kind::Delete, kDeleteMarker}
                                      : RelationLookup{RelationLookup::Kind::Heir, storedClassCode(code)};
    byName[place] = NamePlace{code, name.size(), bytes, lookup};
  }
  return byName;
}

const NameTable& nameTable() {
  static const NameTable table = builtNameTable();
  return table;
}
}  // namespace

int matchClassName(std::string_view relation) {
  const NamePlace* const found = findName(nameTable(), relation);
  return found != nullptr ? found->code : 0;
}

int storedClassCode(int code) {
  if (code == kGrandfather) return kPaternalGrandfather;
  if (code == 114) return kUterineSiblings;
  if (code == 113 || code == 115 || code == 116 || code == 117) return code - 54;
  if (code == 118 || code == 119) return code - 68;
  if (code >= 120 && code <= 127) return code - 32;
  return code;
}

RelationLookup lookupRelation(std::string_view relation) {
  const NamePlace* const found = findName(nameTable(), relation);
  return found != nullptr ? found->lookup : RelationLookup{RelationLookup::Kind::Refused, 0};
}

IntakeRefusal intakeRefusal(std::span<const std::string> takenNames, std::span<const std::int64_t> takenClasses,
                            std::string_view name, std::int64_t code) {
  return intakeRefusalAmong(
      takenClasses.size(), [&](std::size_t j) -> const std::string& { return takenNames[j]; },
      [&](std::size_t j) { return takenClasses[j]; }, name, code);
}

}  // namespace tarnafal::solver
