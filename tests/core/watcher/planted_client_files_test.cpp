// A project application can plant anything in its project and slot directories. Backups copy
// only plain files that lie there, at most Options/maxbackupmb, privately; what they refuse
// is counted once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/settings/settings_keys.h"
#include "watcher_fixture.h"

namespace tessarin::test {
namespace {

namespace fs = std::filesystem;

std::string SetiTask(const std::string& slot) {
  return ClientStateXml(
      ProjectXml(kSetiUrl, "SETI@home") +
      WorkunitXml("sah_wu", "setiathome_enhanced", "528", "30000000000000", {"sah_wu"}) +
      ResultXml("sah_wu_1", "sah_wu", 2, "sah_wu_1_0") +
      ActiveTaskXml(kSetiUrl, "sah_wu_1", slot, "10.5"));
}

// True when some file in the log directory holds `content`.
bool LogDirHolds(const WatcherFixture& f, const std::string& content) {
  for (const auto& entry : fs::directory_iterator(f.env.logDir)) {
    if (entry.is_regular_file() && entry.file_size() == content.size() &&
        f.ReadLog(entry.path().filename().string()) == content) {
      return true;
    }
  }
  return false;
}

TEST(PlantedClientFiles, NothingOutsideTheClientDirectoryIsCopiedAndEachRefusalCountsOnce) {
  const std::string secret = "-----BEGIN OPENSSH PRIVATE KEY-----";
  const struct {
    const char* what;
    std::string slot;
    std::function<void(WatcherFixture&, const std::string& privateFile)> plant;
    const char* operation;
    const char* path;  // below the client directory
    const char* reason;
  } cases[] = {
      {"result output linked to a private key", "0",
       [](WatcherFixture& f, const std::string& key) {
         f.test.dir.MakeDir(std::string("client/") + kSetiDir);
         fs::create_symlink(key, f.clientDir + kSetiDir + "sah_wu_1_0");
       },
       "ProcessResult", "projects/setiathome.berkeley.edu/sah_wu_1_0", "Symbolic link refused"},
      {"work-unit input linked to a private key", "0",
       [](WatcherFixture& f, const std::string& key) {
         f.test.dir.MakeDir(std::string("client/") + kSetiDir);
         fs::create_symlink(key, f.clientDir + kSetiDir + "sah_wu");
       },
       "ProcessWorkunit", "projects/setiathome.berkeley.edu/sah_wu", "Symbolic link refused"},
      {"project directory linked elsewhere", "0",
       [](WatcherFixture& f, const std::string& key) {
         f.test.dir.MakeDir("client/projects");
         fs::create_directory_symlink(fs::path(key).parent_path(),
                                      f.clientDir + "projects/setiathome.berkeley.edu");
         f.test.dir.Write("private/sah_wu_1_0", "-----BEGIN OPENSSH PRIVATE KEY-----");
       },
       "ProcessResult", "projects/setiathome.berkeley.edu/sah_wu_1_0", "Symbolic link refused"},
      {"state file linked to /dev/zero", "0",
       [](WatcherFixture& f, const std::string&) {
         f.test.dir.MakeDir("client/slots/0");
         fs::create_symlink("/dev/zero", f.clientDir + "slots/0/state.sah");
       },
       "ProcessStateSah", "slots/0/state.sah", "Symbolic link refused"},
      {"state file as a FIFO", "0",
       [](WatcherFixture& f, const std::string&) {
         f.test.dir.MakeDir("client/slots/0");
         ASSERT_EQ(::mkfifo((f.clientDir + "slots/0/state.sah").c_str(), 0600), 0);
       },
       "ProcessStateSah", "slots/0/state.sah", "Not a regular file, refused"},
      {"slot number leading out", "../../private",
       [](WatcherFixture& f, const std::string&) {
         f.test.dir.Write("private/state.sah", "-----BEGIN OPENSSH PRIVATE KEY-----");
       },
       "ProcessStateSah", "slots/../../private/state.sah",
       "Not a file of a project or slot directory, refused"},
      {"sparse result over the limit", "0",
       [](WatcherFixture& f, const std::string&) {
         f.test.settings.Write(settings::kMaxBackupMb, 1);
         f.WriteClientFile(std::string(kSetiDir) + "sah_wu_1_0", "");
         fs::resize_file(f.clientDir + kSetiDir + "sah_wu_1_0", (1 << 20) + 1);
       },
       "ProcessResult", "projects/setiathome.berkeley.edu/sah_wu_1_0", "Larger than 1 MB, refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WatcherFixture f;
    const std::string key = f.test.dir.Write("private/id_ed25519", secret);
    f.WriteState(SetiTask(c.slot));
    c.plant(f, key);
    f.Cycle();
    f.Cycle();
    EXPECT_EQ(f.test.ExceptionCount(std::string(c.operation) + " - " + f.clientDir + c.path +
                                    " - " + c.reason),
              1);
    EXPECT_FALSE(LogDirHolds(f, secret));
    for (const auto& entry : fs::directory_iterator(f.env.logDir))
      EXPECT_LE(entry.file_size(), 1u << 20) << entry.path();
  }
}

TEST(PlantedClientFiles, LinksTheOwnerMadeAreFollowedAndCopiesArePrivate) {
  WatcherFixture f;
  // The data directory, its projects/ and its slots/ live on another disk.
  const std::string disk = f.test.dir.MakeDir("disk");
  f.test.dir.Write(std::string("disk/projects/") + "setiathome.berkeley.edu/sah_wu_1_0", "out");
  f.test.dir.Write("disk/slots/0/state.sah", "state");
  fs::create_directory_symlink(disk + "projects", f.clientDir + "projects");
  fs::create_directory_symlink(disk + "slots", f.clientDir + "slots");
  fs::create_directory_symlink(f.clientDir, f.test.dir.path() + "linked");
  f.test.settings.EraseSection(sections::kBoincDirs);
  f.test.settings.WriteBool(sections::kBoincDirs, f.test.dir.path() + "linked/", true);
  f.WriteState(SetiTask("0"));
  ::chmod((disk + "projects/setiathome.berkeley.edu/sah_wu_1_0").c_str(), 0644);

  const mode_t oldMask = ::umask(0);
  f.Cycle();
  ::umask(oldMask);

  EXPECT_EQ(f.ReadLog("sah_wu_1_0.tess"), "out");
  EXPECT_EQ(f.ReadLog("sah_wu_1_0_state.tess"), "state");
  for (const char* copy : {"sah_wu_1_0.tess", "sah_wu_1_0_state.tess", "sah_wu.xml"}) {
    struct stat info {};
    ASSERT_EQ(::stat((f.env.logDir + copy).c_str(), &info), 0) << copy;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << copy;
  }
  EXPECT_TRUE(f.test.ExceptionKeys().empty());
}

}  // namespace
}  // namespace tessarin::test
