// xmltv-generator: writes a deterministic, realistic XMLTV file of a given size for benchmarks and load tests.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: the same sequence on every platform and compiler for a given seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // The state moves on by a fixed odd step and the lines below scramble a copy of it. The
    // arithmetic is unsigned, so overflow wraps in a defined way.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, so below(4) is 0, 1, 2 or 3. n must be positive, as 0 would divide by
    // zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Takes one number from the sequence whatever the outcome; chance(10) holds for the ten values
    // 0 to 9 out of 100.
    bool chance(int percent) { return below(100) < percent; }
    // The array is taken by reference so that its length N is deduced; a plain pointer does not
    // fit here.
    template <class T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(static_cast<int>(N))]; }

private:
    std::uint64_t m_state;
};

// The lengths of these tables are taken from the arrays, so entries can be added without touching
// other code. Any such change alters the output for a given seed, though.
constexpr const char* kWordsEn[] = {"the",    "night", "city",   "river",     "secret",  "journey", "family", "mystery",
                                    "island", "storm", "garden", "detective", "kitchen", "world",   "wild",   "summer",
                                    "return", "last",  "house",  "coast",     "legacy",  "race",    "star",   "valley"};
constexpr const char* kWordsDe[] = {"die",    "Nacht", "Stadt",  "Fluss", "Geheimnis", "Reise", "Familie", "Rätsel",
                                    "Insel",  "Sturm", "Garten", "Küche", "Welt",      "wilde", "Sommer",  "Rückkehr",
                                    "letzte", "Haus",  "Küste",  "Erbe",  "Rennen",    "Stern", "Tal",     "Größe"};
// Some sentences hold &, < , > or quotation marks, so the text has to pass through escape before
// it goes into the XML.
constexpr const char* kSentences[] = {
    "A gripping story about friendship & loss, told over three generations.",
    "Ein Kommissar ermittelt in einem Fall, der ihn an seine Grenzen bringt – mit überraschendem Ende.",
    "Documentary on the \"hidden\" lives of animals <between> the seasons.",
    "Die Reporterin begleitet Familien in Köln, München & Hamburg durch den Alltag.",
    "Comedy série française : un café, deux voisins et beaucoup de malentendus.",
    "Live coverage with analysis, interviews and highlights from the day's matches.",
    "Ein Blick hinter die Kulissen der großen Oper – Musik, Drama und Leidenschaft.",
    "Chefs compete to create the perfect three-course menu in under an hour.",
    "Στο σημερινό επεισόδιο: ταξίδι στα νησιά του Αιγαίου.",
    "Nachrichten, Wetter und Sport aus der Region – kompakt zusammengefasst.",
};
constexpr const char* kFirstNames[] = {"Anna",  "Jonas", "Marie", "Lukas", "Sophie", "Ben",   "Clara", "Élodie",
                                       "Sören", "Zoë",   "Paul",  "Nina",  "Tomás",  "Greta", "Max",   "Lea"};
constexpr const char* kLastNames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",  "O'Brien", "Martin",
                                      "Dubois", "Øster",   "Novák",     "Rossi",   "Keller", "Wagner",  "Becker"};
constexpr const char* kRoles[] = {"Kommissar Berg", "Dr. Lang", "Mother", "The Stranger", "Anna's friend", "Chef"};
constexpr std::pair<const char*, const char*> kCategories[] = {
    {"Movie", "Spielfilm"}, {"News", "Nachrichten"}, {"Sports", "Sport"}, {"Documentary", "Dokumentation"},
    {"Series", "Serie"},    {"Comedy", "Komödie"},   {"Crime", "Krimi"},  {"Children", "Kinder"},
    {"Music", "Musik"}};
constexpr const char* kChannelNames[] = {"Das Erste", "ZDF",       "arte",     "3sat",        "BBC One",
                                         "One HD",    "ProSieben", "RTL",      "SAT.1",       "Kabel Eins",
                                         "n-tv",      "WELT",      "KiKA",     "Phoenix",     "Tagesschau24",
                                         "ServusTV",  "ORF 1",     "SRF zwei", "Eurosport 1", "Sport1"};
// writeProgramme works out the offset from the characters of these strings, so a new zone needs a
// matching case there.
constexpr const char* kZones[] = {"+0100", "+0200", "Z"};

// Each input character is looked at once, so the & of an entity just written is not escaped again.
// Bytes of multi-byte UTF-8 characters match no case and pass unchanged. The apostrophe stays as
// it is, which is valid in element text and in attributes in double quotes.
std::string escape(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 16);
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Joins n words drawn with repetition, with single spaces between them; n of 0 gives an empty
// string.
std::string words(Random& rnd, const char* const* words, std::size_t count, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        std::string w = words[rnd.below(static_cast<int>(count))];
        // Capitalises the first word when it starts with a plain ASCII letter, so "the night"
        // becomes "The night". Other first bytes are left alone, which keeps UTF-8 characters
        // whole.
        if (i == 0 && w[0] >= 'a' && w[0] <= 'z')
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
        s += w;
    }
    return s;
}

// Minutes since 2024-03-01 00:00 as an XMLTV stamp with the zone's clock; the calendar is simplified to months of
// 30 days past the 30th, which is enough for a realistic, valid looking sequence over a few weeks.
std::string stamp(long minutes, const char* zone)
{
    // The table starts with March to match the start date, so m counts from March while month is
    // the calendar month.
    static constexpr int kDaysIn[] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29};
    long day = minutes / 1440;
    int month = 3, year = 2024, m = 0;
    // Takes off whole months until the rest lies within one. For minute 44640, day is 31; March's
    // 31 days come off, leaving day 0 of month 4, printed as 20240401000000.
    while (day >= kDaysIn[m]) {
        day -= kDaysIn[m];
        m = (m + 1) % 12;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    char buf[64];
    // day counts from 0, hence the + 1. Minute 1500 is day 1 with 60 minutes left, which gives
    // 20240302010000. The minutes must not be negative.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02ld%02ld00 %s", year, month, static_cast<int>(day) + 1,
                  (minutes % 1440) / 60, minutes % 60, zone);
    return buf;
}

// The defaults are repeated in the text of usage, so the two must be changed together. An empty
// output means that no file was named.
struct Options {
    double sizeMB = 20;
    int channels = 40;
    std::uint64_t seed = 1;
    std::string output;
};

void usage(std::FILE* to)
{
    std::fputs("Usage: xmltv-generator [options] -o FILE\n"
               "Writes a deterministic, realistic XMLTV guide: the same options always give the same bytes.\n\n"
               "Options:\n"
               "  -s, --size-mb MB     approximate size of the file in megabytes (default 20)\n"
               "  -c, --channels N     number of channels (default 40)\n"
               "      --seed N         seed of the pseudo-random content (default 1)\n"
               "  -o, --output FILE    file to write (required; \"-\" writes to standard output)\n"
               "  -h, --help           show this text\n\n"
               "Content: channels with display names in two languages and icons; programmes with titles in\n"
               "English and German, sub-titles, long UTF-8 descriptions with entity references, credits with\n"
               "roles, categories in two languages, xmltv_ns and onscreen episode numbers, ratings, star ratings,\n"
               "video, audio, subtitles, icons and review URLs. About one programme in ten has no stop time;\n"
               "time zones vary between +0100, +0200 and Z.\n",
               to);
}

// Returns false for an unknown option, a bad value or a missing output, and main then prints the
// usage. Help and an option without its value end the program right here, with 0 and 2. When an
// option is repeated, the last one counts.
bool parseArguments(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value through the reference, so the loop does not read it as an
        // option. It must be called once per option.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "xmltv-generator: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        char* end = nullptr;
        if (a == "-h" || a == "--help") {
            usage(stdout);
            std::exit(0);
        } else if (a == "-s" || a == "--size-mb") {
            const char* v = value();
            o.sizeMB = std::strtod(v, &end);
            // end points at the first character that was not converted, so "20x" is refused. An
            // empty value converts to 0 and fails the second test.
            if (*end || o.sizeMB <= 0)
                return false;
        } else if (a == "-c" || a == "--channels") {
            const char* v = value();
            o.channels = static_cast<int>(std::strtol(v, &end, 10));
            if (*end || o.channels < 1 || o.channels > 100000)
                return false;
        } else if (a == "--seed") {
            const char* v = value();
            o.seed = std::strtoull(v, &end, 10);
            if (*end)
                return false;
        } else if (a == "-o" || a == "--output") {
            o.output = value();
        } else {
            return false;
        }
    }
    return !o.output.empty();
}

// Collects output in memory and hands it to the file in blocks of about 1 MiB. It does not close
// the file, and the rest goes out in the destructor, so a Writer must be gone before its file is
// closed.
class Writer {
public:
    explicit Writer(std::FILE* f) : m_file(f) { m_buffer.reserve(1 << 20); }
    ~Writer() { flush(); }
    Writer& operator<<(std::string_view s)
    {
        m_buffer.append(s);
        // Counts bytes as they are handed in, including those still in the buffer, so main can
        // compare the size without flushing.
        m_written += s.size();
        if (m_buffer.size() >= (1 << 20))
            flush();
        return *this;
    }
    void flush()
    {
        // A short write ends the program with exit code 1, also when the flush comes from the
        // destructor.
        if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
            std::perror("xmltv-generator: write");
            std::exit(1);
        }
        m_buffer.clear();
    }
    std::uint64_t written() const { return m_written; }

private:
    std::FILE* m_file;
    std::string m_buffer;
    std::uint64_t m_written = 0;
};

// start and duration are minutes, with start counted from 2024-03-01 00:00. The content depends on
// the order in which numbers are drawn from rnd, so adding, removing or moving a draw changes all
// that follows for the same seed.
void writeProgramme(Writer& w, Random& rnd, const std::string& channelId, long start, long duration, int serial)
{
    const char* zone = rnd.pick(kZones);
    // Gives 60 for +0100, 120 for +0200 and 0 for Z. Adding it to the time keeps the instant the
    // same in each zone: start 0 is written as 01:00 with +0100 and as 00:00 with Z.
    const long offset = zone[0] == '+' ? (zone[2] == '1' ? 60 : 120) : 0;
    w << "  <programme start=\"" << stamp(start + offset, zone) << "\"";
    if (!rnd.chance(10))
        w << " stop=\"" << stamp(start + duration + offset, zone) << "\"";
    w << " channel=\"" << channelId << "\">\n";

    const auto& category = rnd.pick(kCategories);
    // Drawn even when the fixed title replaces it below, so that choice does not shift the later
    // draws.
    const std::string titleEn = words(rnd, kWordsEn, std::size(kWordsEn), 1 + rnd.below(4));
    w << "    <title lang=\"de\">" << escape(words(rnd, kWordsDe, std::size(kWordsDe), 1 + rnd.below(4)))
      << "</title>\n";
    w << "    <title lang=\"en\">" << escape(rnd.chance(5) ? "Tom & Jerry" : titleEn) << "</title>\n";
    if (rnd.chance(60))
        w << "    <sub-title lang=\"de\">" << escape(words(rnd, kWordsDe, std::size(kWordsDe), 2 + rnd.below(5)))
          << "</sub-title>\n";
    std::string desc;
    // The count is drawn once, when the loop starts, and gives 2 to 9 sentences, which may repeat.
    for (int n = 2 + rnd.below(8); n > 0; --n)
        desc += std::string(desc.empty() ? "" : " ") + rnd.pick(kSentences);
    w << "    <desc lang=\"de\">" << escape(desc) << "</desc>\n";
    if (rnd.chance(30))
        w << "    <desc lang=\"en\">" << escape(rnd.pick(kSentences)) << "</desc>\n";
    if (rnd.chance(70)) {
        w << "    <credits>\n";
        w << "      <director>" << escape(std::string(rnd.pick(kFirstNames)) + " " + rnd.pick(kLastNames))
          << "</director>\n";
        for (int n = 1 + rnd.below(5); n > 0; --n)
            w << "      <actor role=\"" << escape(rnd.pick(kRoles)) << "\">"
              << escape(std::string(rnd.pick(kFirstNames)) + " " + rnd.pick(kLastNames)) << "</actor>\n";
        if (rnd.chance(40))
            w << "      <writer>" << escape(std::string(rnd.pick(kFirstNames)) + " " + rnd.pick(kLastNames))
              << "</writer>\n";
        if (rnd.chance(20))
            w << "      <presenter>" << escape(std::string(rnd.pick(kFirstNames)) + " " + rnd.pick(kLastNames))
              << "</presenter>\n";
        w << "    </credits>\n";
    }
    if (rnd.chance(40))
        w << "    <date>" << std::to_string(1960 + rnd.below(65)) << "</date>\n";
    // Written without escape, so the English names in kCategories must stay free of & and <.
    w << "    <category lang=\"en\">" << category.first << "</category>\n";
    w << "    <category lang=\"de\">" << escape(category.second) << "</category>\n";
    // This is the scheduled duration, and it can appear on a programme that was written without a
    // stop time.
    if (rnd.chance(30))
        w << "    <length units=\"minutes\">" << std::to_string(duration) << "</length>\n";
    if (rnd.chance(30))
        w << "    <icon src=\"http://images.example.org/p/" << std::to_string(serial) << ".jpg\" width=\"640\"/>\n";
    if (rnd.chance(20))
        w << "    <country>" << (rnd.chance(50) ? "DE" : "US") << "</country>\n";
    if (rnd.chance(50)) {
        const int season = 1 + rnd.below(12), episode = 1 + rnd.below(24);
        // The xmltv_ns system counts from 0 and the onscreen form from 1: season 1, episode 5
        // becomes 0.4.0/1 here and S1 E5 below.
        w << "    <episode-num system=\"xmltv_ns\">" << std::to_string(season - 1) << "." << std::to_string(episode - 1)
          << ".0/1</episode-num>\n";
        w << "    <episode-num system=\"onscreen\">S" << std::to_string(season) << " E" << std::to_string(episode)
          << "</episode-num>\n";
    }
    w << "    <video>\n      <aspect>16:9</aspect>\n      <quality>" << (rnd.chance(50) ? "HDTV" : "SDTV")
      << "</quality>\n    </video>\n";
    w << "    <audio>\n      <stereo>" << (rnd.chance(70) ? "stereo" : "dolby digital") << "</stereo>\n    </audio>\n";
    if (rnd.chance(20))
        w << "    <previously-shown/>\n";
    else if (rnd.chance(5))
        w << "    <premiere/>\n";
    if (rnd.chance(25))
        w << "    <subtitles type=\"teletext\"/>\n";
    // 6 * below(4) gives one of 0, 6, 12 and 18.
    if (rnd.chance(40))
        w << "    <rating system=\"FSK\">\n      <value>" << std::to_string(6 * rnd.below(4))
          << "</value>\n    </rating>\n";
    if (rnd.chance(30))
        w << "    <star-rating>\n      <value>" << std::to_string(1 + rnd.below(5))
          << "/5</value>\n    </star-rating>\n";
    // The & is written as an entity by hand, since this literal does not go through escape.
    if (rnd.chance(10))
        w << "    <review type=\"url\">https://reviews.example.org/r?id=" << std::to_string(serial)
          << "&amp;lang=de</review>\n";
    w << "  </programme>\n";
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArguments(argc, argv, o)) {
        usage(stderr);
        return 2;
    }
    // Binary mode keeps each newline a single byte on every platform, so the size of a named file
    // matches the count in Writer.
    std::FILE* f = o.output == "-" ? stdout : std::fopen(o.output.c_str(), "wb");
    if (!f) {
        std::perror(("xmltv-generator: " + o.output).c_str());
        return 1;
    }
    Random rnd(o.seed);
    // A megabyte is 1024 * 1024 bytes here, so the default of 20 gives 20971520.
    const auto target = static_cast<std::uint64_t>(o.sizeMB * 1024 * 1024);
    {
        // The block around the Writer ends before fclose, so its destructor flushes while the file
        // is still open.
        Writer w(f);
        w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
             "<tv source-info-name=\"Orvex benchmark\" generator-info-name=\"xmltv-generator\">\n";
        std::vector<std::string> ids;
        for (int c = 0; c < o.channels; ++c) {
            // The names repeat after the 20 in the table. From then on the channel index is
            // appended: channel 20 is "Das Erste 20", with the id daserste20.example.org.
            std::string name = kChannelNames[c % std::size(kChannelNames)];
            if (c >= static_cast<int>(std::size(kChannelNames)))
                name.append(" ").append(std::to_string(c));
            std::string id;
            for (char ch : name)
                if (ch != ' ')
                    id += static_cast<char>((ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch);
            ids.push_back(id + ".example.org");
            w << "  <channel id=\"" << ids.back() << "\">\n    <display-name lang=\"de\">" << escape(name)
              << "</display-name>\n    <display-name lang=\"en\">" << escape(name) << " HD</display-name>\n"
              << "    <icon src=\"http://logos.example.org/" << id << ".png\"/>\n  </channel>\n";
        }
        // Holds, for each channel, the minute at which its next programme starts. It grows by each
        // duration, so the programmes of a channel follow each other without gaps or overlaps.
        std::vector<long> next(ids.size(), 0);
        int serial = 0;
        // Each channel is filled up to the end of the day before the next day begins, so a file
        // cut off by its size covers about the same span for each channel. Checking the size in
        // all three loops limits the excess to one programme and the closing tag. When the channel
        // list alone reaches the target, no programme is written.
        for (long day = 1; w.written() < target; ++day) {
            for (std::size_t c = 0; c < ids.size() && w.written() < target; ++c) {
                while (next[c] < day * 1440 && w.written() < target) {
                    // Gives 5 to 120 minutes in steps of 5. A programme may run past the day's
                    // limit: one of 120 minutes starting at 1435 moves next to 1555, and that
                    // channel goes on from there the next day.
                    const long duration = 5 * (1 + rnd.below(24));
                    writeProgramme(w, rnd, ids[c], next[c], duration, ++serial);
                    next[c] += duration;
                }
            }
        }
        w << "</tv>\n";
    }
    // Closing writes out what the C library still buffers, so a full disk may show up just here.
    // Standard output is left open.
    if (f != stdout && std::fclose(f) != 0) {
        std::perror("xmltv-generator: close");
        return 1;
    }
    return 0;
}
