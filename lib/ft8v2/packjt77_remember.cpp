// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

using namespace packjt77::text;

namespace packjt77
{

  namespace
  {
    const char remember_file[] = "compound_calls.txt";
    // Only the first 80 characters of a line count; the rest is not even kept, so
    // a damaged file with an endless line costs no memory.
    constexpr std::size_t line_limit = 80;
    const char feed_file[] = "compound_calls_feed.txt";
    // Written at the top of every save. They start with "#", so parse_line skips them on load.
    const char header1[] = "# ZOVI_vozazed: nonstandard calls decoded in full in two periods or "
                           "more, kept 365 days - a 22-bit";
    const char header2[] = "# hash the decoder has not seen since the band or mode changed is read "
                           "from here. Call, day last heard.";

    void trace(const std::string &line)
    {
      if (tables().lremtrace)
        // stderr: the remember trace keeps its own line format, switched by lremtrace alone
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    std::string path_of(const std::string &dir, const char *name)
    {
      return trim(dir) + "/" + name;
    }

    int find_entry(const Tables &t, int h, const std::string &call)
    {
      // Entries match only on both hash and call text, so two calls sharing a 22-bit hash are kept
      // apart.
      for (int i = 0; i < t.nrem; ++i)
        if (t.remhash[i] == h && t.remcall[i] == call)
          return i;
      return -1;
    }

    int add_entry(Tables &t, const std::string &call, int day, int seen)
    {
      const int h = ihashcall(call, 22);
      int i = find_entry(t, h, call);
      // Adding a known call never lowers its seen count or day.
      if (i >= 0) {
        if (seen > t.remseen[i])
          t.remseen[i] = seen;
        if (day > t.remday[i])
          t.remday[i] = day;
        return i;
      }
      if (t.nrem < max_remembered) {
        i = t.nrem++;
      } else {
        // A full list evicts the entry with the lowest seen count, and among those the oldest day.
        // Eight-digit dates stay below 100000000, so seen count always ranks first.
        long long best = 0;
        i = 0;
        for (int k = 0; k < max_remembered; ++k) {
          long long key = t.remseen[k] * 100000000LL + t.remday[k];
          if (k == 0 || key < best) {
            best = key;
            i = k;
          }
        }
      }
      t.remhash[i] = h;
      t.remcall[i] = call;
      t.remday[i] = day;
      t.remseen[i] = seen;
      // -1 marks a call not yet heard in any period of this run.
      t.remlast[i] = -1;
      return i;
    }

    // One line of a call-list file; false when the grammar skips it.
    bool parse_line(const std::string &raw, int max_age_days, std::string &call, int &date)
    {
      // A line has a call of 3 to 11 characters, then an eight-digit year-month-day with month
      // 1..12 and a non-zero day. Calls older than max_age_days are skipped, and so are calls
      // hashed_call refuses.
      std::string line = raw.substr(0, line_limit);
      std::size_t b = line.find_first_not_of(' ');
      if (b == std::string::npos)
        return false;
      line = line.substr(b);
      if (line[0] == '#')
        return false;
      std::size_t sp = line.find(' ');
      call = line.substr(0, sp);
      if (call.size() < 3 || call.size() > 11)
        return false;
      if (sp == std::string::npos)
        return false;
      std::string rest = line.substr(sp);
      std::size_t s = rest.find_first_not_of(' ');
      if (s == std::string::npos)
        return false;
      std::size_t e = rest.find_first_of(" ,\t\r", s);
      long long v = 0;
      if (!read_int(rest.substr(s, e == std::string::npos ? std::string::npos : e - s), v))
        return false;
      if (v < 19000101 || v > 99991231)
        return false;
      const int month = static_cast<int>((v / 100) % 100);
      if (month < 1 || month > 12 || v % 100 == 0)
        return false;
      date = static_cast<int>(v);
      const int today = tables().ntoday;
      // When ntoday is 0 (no local date), no entry is dropped for age.
      if (today > 0 && remjday(today) - remjday(date) > max_age_days)
        return false;
      call = fixed(call, 13);
      return hashed_call(call);
    }

    bool file_status(const std::string &path, long long &size, long long &mtime)
    {
      struct stat st;
      if (::stat(path.c_str(), &st) != 0)
        return false;
      size = static_cast<long long>(st.st_size);
      mtime = static_cast<long long>(st.st_mtime);
      return true;
    }
  }

  bool hashed_call(const std::string &c13)
  {
    // Uppercase letters, digits and "/" only, then a trailing "/P" or "/R" is set aside. iarea is
    // the 1-based position of the last digit at position 2 or later. Only calls shaped like a
    // plain standard call return false. For example "K1ABC" has 1 letter, a digit and 3 letters,
    // and no slash, so it gives false. "PJ4/K1ABC" has its last digit at position 6, so it gives
    // true.
    const std::string c = fixed(c13, 13);
    int n = len_trim(c);
    if (n < 3 || n > 11)
      return false;
    for (int i = 0; i < n; ++i) {
      char ch = c[static_cast<std::size_t>(i)];
      if (!is_upper(ch) && !is_digit(ch) && ch != '/')
        return false;
    }
    if (c.substr(static_cast<std::size_t>(n - 2), 2) == "/P" ||
        c.substr(static_cast<std::size_t>(n - 2), 2) == "/R") {
      n -= 2;
      if (n == 1)
        return true;
    }
    int iarea = 0;
    for (int i = n; i >= 2; --i)
      if (is_digit(c[static_cast<std::size_t>(i - 1)])) {
        iarea = i;
        break;
      }
    if (iarea == 0)
      return true;
    if (iarea == n || iarea >= 4)
      return true;
    int before = 0, after = 0;
    for (int i = 1; i < iarea; ++i)
      if (is_upper(c[static_cast<std::size_t>(i - 1)]))
        ++before;
    if (before == 0)
      return true;
    for (int i = iarea + 1; i <= n; ++i)
      if (is_upper(c[static_cast<std::size_t>(i - 1)]))
        ++after;
    if (after > 3)
      return true;
    return c.substr(0, static_cast<std::size_t>(n)).find('/') != std::string::npos;
  }

  void remember_add(const std::string &c13, int day, int seen)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    add_entry(tables(), fixed(c13, 13), day, seen);
  }

  void remember_call(const std::string &c13in)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    const std::string c13 = fixed(c13in, 13);
    // The feature must be on. Calls hashed_call refuses and the station's own call are ignored.
    if (!t.lremember || !hashed_call(c13) || c13 == t.mycall13)
      return;
    int i = find_entry(t, ihashcall(c13, 22), c13);
    // First hearing: seen count 1, stamped with the current period so repeats within it do not
    // count.
    if (i < 0) {
      i = add_entry(t, c13, t.ntoday, 1);
      t.remlast[i] = t.nsecrun;
      return;
    }
    // Heard again in a later period: the entry is promoted to seen 2, which makes hash22 use it
    // and remember_save write it.
    if (t.remlast[i] != t.nsecrun) {
      if (t.remseen[i] <= 1) {
        t.remseen[i] = 2;
        t.lremnew = true;
        t.lremdirty = true;
      }
      t.remlast[i] = t.nsecrun;
    } else if (t.remseen[i] <= 1) {
      return;
    }
    // The day is refreshed only for entries seen twice; the early return above keeps single
    // sightings unchanged.
    if (t.remday[i] < t.ntoday) {
      t.remday[i] = t.ntoday;
      t.lremdirty = true;
    }
  }

  void remember_hide(std::string &msg, const std::string &crem)
  {
    msg = fixed(msg, 37);
    // The call is hidden only as a whole word, either the first word or one with blanks on both
    // sides. For example "CQ PJ4/K1ABC FK52" becomes "CQ <...> FK52". The 37-character padding
    // lets a last word match too.
    const std::string call = trim(fixed(crem, 13));
    if (call.size() <= 2)
      return;
    if (starts(msg, (call + " ").c_str())) {
      msg = fixed("<...>" + msg.substr(call.size()), 37);
      return;
    }
    std::size_t p = msg.find(" " + call + " ");
    if (p == std::string::npos)
      return;
    msg = fixed(msg.substr(0, p + 1) + "<...>" + msg.substr(p + 1 + call.size()), 37);
  }

  void remember_today()
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    std::time_t now = std::time(nullptr);
    std::tm local {};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) {
      tables().ntoday = 0;
      return;
    }
    // Stored as a local-date number YYYYMMDD; 0 means the clock could not be read.
    tables().ntoday = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  }

  long long days_from_civil(long long y, long long m, long long d)
  {
    // January and February count as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year. Only differences of the result are used.
    if (m <= 2) {
      y -= 1;
      m += 12;
    }
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m - 457) / 5 + d;
  }

  long long wall_seconds()
  {
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // Subtracting tm_gmtoff makes the count follow UTC, so local time shifts do not look like
    // jumps.
    return days_from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400LL +
           local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec - local.tm_gmtoff;
  }

  void hash_clock(int hhmmss)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    // nsecrun is a running period clock built from the decoder's hhmmss. For example, going from
    // 235945 to 000000 gives (0 - 86385 + 86400) % 86400 = 15 seconds. The first call adds
    // nothing.
    const int s = (hhmmss / 10000) * 3600 + ((hhmmss / 100) % 100) * 60 + hhmmss % 100;
    long long step = t.nsecday < 0 ? 0 : ((s - t.nsecday + 86400) % 86400);
    const long long w = wall_seconds();
    if (t.nwalllast >= 0) {
      const long long dw = w - t.nwalllast;
      // A wall-clock gap above 12 hours that is larger than the decoder step replaces it, capped
      // at 10 days, so a long pause still ages period stamps.
      if (dw > 43200 && dw > step)
        step = dw < 864000 ? dw : 864000;
    }
    t.nsecrun += static_cast<int>(step);
    t.nsecday = s;
    t.nwalllast = w;
  }

  int remjday(int date)
  {
    // Standard Julian day number of a YYYYMMDD date; subtracting two of them gives their distance
    // in days.
    const int y = date / 10000;
    const int m = (date / 100) % 100;
    const int d = date % 100;
    const int a = (14 - m) / 12;
    const int yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  }

  void remember_unreadable()
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    // From here on remember_save does nothing for the rest of the run, so a list that was only
    // partly read is never written back shorter.
    tables().lremnosave = true;
    trace("remember the list on disk could not be read whole - it is not written in this run");
  }

  void remember_load(const std::string &dir)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    // Marked loaded and dated even when the feature is off or the file is missing.
    t.lremloaded = true;
    remember_today();
    if (!t.lremember)
      return;
    const std::string path = path_of(dir, remember_file);
    std::FILE *f = std::fopen(path.c_str(), "r");
    if (!f) {
      struct stat st;
      // A file that exists but cannot be opened blocks saving; a missing file does not.
      if (::stat(path.c_str(), &st) == 0)
        remember_unreadable();
      return;
    }
    std::string line;
    int c;
    auto take = [&]() {
      std::string call;
      int date = 0;
      // Calls loaded from disk count as seen twice and may be up to 365 days old.
      if (parse_line(line, 365, call, date))
        add_entry(t, call, date, 2);
      line.clear();
    };
    // Characters beyond line_limit are dropped. A last line without a newline is still taken.
    while ((c = std::fgetc(f)) != EOF) {
      if (c == '\n')
        take();
      else if (line.size() < line_limit)
        line += static_cast<char>(c);
    }
    if (!line.empty())
      take();
    if (std::ferror(f))
      remember_unreadable();
    std::fclose(f);
  }

  void remember_save(const std::string &dir)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    if (!t.lremember || t.lremnosave)
      return;
    // These are reset before writing, so a failed save does not leave them pending.
    t.lremnew = false;
    t.nremwrite = t.nsecrun;
    const std::string path = path_of(dir, remember_file);
    const std::string tmp = path + ".new";

    auto failed = [&]() {
      trace("remember save FAILED - the list on disk kept, written again ten minutes on");
    };
    std::FILE *f = std::fopen(tmp.c_str(), "w");
    if (!f) {
      failed();
      return;
    }
    long long expected = 0;
    int ncalls = 0;
    bool ok = true;
    auto put = [&](const std::string &line) {
      if (ok && std::fputs((line + "\n").c_str(), f) < 0)
        ok = false;
      expected += static_cast<long long>(line.size()) + 1;
    };
    put(header1);
    put(header2);
    for (int i = 0; i < t.nrem && ok; ++i) {
      // Calls seen only once in this run are not written.
      if (t.remseen[i] < 2)
        continue;
      char date[16];
      std::snprintf(date, sizeof date, "%08d", t.remday[i]);
      put(trim(t.remcall[i]) + " " + date);
      ++ncalls;
    }
    if (std::fflush(f) != 0)
      ok = false;
    if (std::fclose(f) != 0)
      ok = false;
    long long size = -1, mtime = 0;
    // The file must hold exactly the bytes written, or one more for each of the ncalls+2 lines.
    if (ok &&
        (!file_status(tmp, size, mtime) || (size != expected && size != expected + ncalls + 2)))
      ok = false;
    // rename() replaces the old list in one step; when it fails the old list
    // stays as it was and the next attempt starts from a fresh .new file.
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0)
      ok = false;
    if (!ok) {
      std::remove(tmp.c_str());
      failed();
      return;
    }
    t.lremdirty = false;
    trace("remember saved " + std::to_string(ncalls) + " calls");
  }

  void feed_load(const std::string &dir)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    // The previous feed list is discarded before the file is read, so a missing file leaves it
    // empty.
    t.nfeed = 0;
    std::FILE *f = std::fopen(path_of(dir, feed_file).c_str(), "r");
    if (!f) {
      trace("feed no list");
      return;
    }
    std::string line;
    int c;
    bool full = false;
    auto take = [&]() {
      std::string call;
      int date = 0;
      // Feed calls may be at most 30 days old. The station's own call and exact duplicates are
      // skipped, and reading stops once max_feed calls are held.
      if (!full && parse_line(line, 30, call, date) && call != t.mycall13) {
        const int h = ihashcall(call, 22);
        bool dup = false;
        for (int i = 0; i < t.nfeed && !dup; ++i)
          dup = t.feedhash[i] == h && t.feedcall[i] == call;
        if (!dup) {
          t.feedcall[t.nfeed] = call;
          t.feedhash[t.nfeed] = h;
          if (++t.nfeed == max_feed)
            full = true;
        }
      }
      line.clear();
    };
    while (!full && (c = std::fgetc(f)) != EOF) {
      if (c == '\n')
        take();
      else if (line.size() < line_limit)
        line += static_cast<char>(c);
    }
    if (!line.empty())
      take();
    std::fclose(f);
    trace("feed read " + std::to_string(t.nfeed) + " calls");
  }

  void feed_refresh(const std::string &dir)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    if (!t.lremember)
      return;
    long long size = -2, mtime = -2;
    // A missing file is recorded as size and time -2, so it empties the list once and is not read
    // again until it appears or changes.
    if (!file_status(path_of(dir, feed_file), size, mtime))
      size = mtime = -2;
    if (size == t.nfeedsize && mtime == t.nfeedtime)
      return;
    t.nfeedsize = size;
    t.nfeedtime = mtime;
    feed_load(dir);
  }

}  // namespace packjt77
