"""drutil and hdiutil on real sr devices: a QEMU guest with a SCSI CD-ROM, an ATAPI DVD-ROM, an
empty ATAPI drive and two DVD+R writers (tgt over iSCSI), driven through the kernel's sr/sg layer
as on a desktop. What the utilities read and write is checked with xorriso, cmp and md5sum in
the guest, and the drives' tray and lock state through QEMU's monitor.

Run: python3 tests/hardware/test_drives.py --build BUILD_DIR [-v]
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import rig  # noqa: E402

BUILD = None


def md5(path: Path) -> str:
    h = hashlib.md5()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def make_iso(folder: Path, image: Path, volid: str):
    subprocess.run(["xorriso", "-as", "mkisofs", "-quiet", "-V", volid, "-R", "-J", "-o", str(image), str(folder)],
                   check=True, stderr=subprocess.DEVNULL)


class RealDrives(unittest.TestCase):
    """One guest for all cases, in order: the cases share the drives' state as a user's
    session would (a disc mounted, ejected, burnt)."""

    @classmethod
    def setUpClass(cls):
        rig.require_packages()
        cls.cache = Path(BUILD) / "hardware-rig"
        cls.work = Path(tempfile.mkdtemp(prefix="tarnovix-rig-"))
        resources = Path(BUILD) / "Resources"
        cls.start = time.monotonic()
        tgt = rig.build_tgt(cls.cache)
        vmlinuz, initramfs = rig.GuestImage(cls.cache, resources).initramfs()

        # Discs: a CD-sized ISO, a second version of it with one byte changed, and an ISO on an
        # image over 1 GiB (sparse), which QEMU's ATAPI drive presents as a DVD-ROM.
        src = cls.work / "cd-src"
        (src / "docs").mkdir(parents=True)
        (src / "docs" / "hello.txt").write_text("hello from the rig\n")
        with open(src / "data.bin", "wb") as f:
            f.write(os.urandom(3 << 20))
        cls.cd_image = cls.work / "cd.iso"
        make_iso(src, cls.cd_image, "RIGCD")
        cls.cd_flipped = cls.work / "cd-flipped.iso"
        shutil.copy(cls.cd_image, cls.cd_flipped)
        cls.flipped_block = cls.cd_image.stat().st_size // 2048 - 20
        with open(cls.cd_flipped, "r+b") as f:
            f.seek(cls.flipped_block * 2048 + 100)
            b = f.read(1)
            f.seek(cls.flipped_block * 2048 + 100)
            f.write(bytes([b[0] ^ 0xff]))
        dsrc = cls.work / "dvd-src"
        dsrc.mkdir()
        with open(dsrc / "big.bin", "wb") as f:
            f.write(os.urandom(8 << 20))
        cls.dvd_image = cls.work / "dvd.img"
        make_iso(dsrc, cls.dvd_image, "RIGDVD")
        os.truncate(cls.dvd_image, 1200 << 20)

        cls.writer = rig.Writer(cls.work, rig.free_port(), 20000 + os.getpid() % 10000, tgt, luns=4)
        cls.writer.start()
        cls.guest = rig.Guest(cls.work, vmlinuz, initramfs,
                              [("cd0", cls.cd_image, "scsi-cd"), ("dvd0", cls.dvd_image, "ide-cd"),
                               ("empty0", None, "ide-cd")],
                              writer_urls=cls.writer.urls())
        cls.guest.start()
        cls.boot_seconds = time.monotonic() - cls.start
        cls.drives = cls.list_drives()

    @classmethod
    def tearDownClass(cls):
        cls.guest.stop()
        cls.writer.stop()
        print("rig: %.0f s in all, %.0f s to a running guest" % (time.monotonic() - cls.start, cls.boot_seconds),
              file=sys.stderr)
        if os.environ.get("TARNOVIX_RIG_KEEP"):
            print("rig: kept " + str(cls.work), file=sys.stderr)
        else:
            shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def list_drives(cls):
        r = cls.guest.sh("drutil list")
        assert r.rc == 0, r
        drives = {}
        for line in r.out.splitlines()[1:]:
            m = re.match(r"(\d)  (.{9})(.{17}) .* \((/dev/sr\d+)\)$", line)
            assert m, "unexpected listing line: " + line
            drives[m.group(4)] = {"number": m.group(1), "vendor": m.group(2).strip(), "product": m.group(3).strip()}
        return drives

    # --- helpers

    def sh(self, command, timeout=300):
        return self.guest.sh(command, timeout=timeout)

    def ok(self, command, timeout=300):
        r = self.sh(command, timeout)
        self.assertEqual(r.rc, 0, "%s\n%r" % (command, r))
        return r

    def number(self, product_start):
        for dev, d in self.drives.items():
            if d["product"].startswith(product_start):
                return d["number"], dev
        self.fail("no drive named %s in %r" % (product_start, self.drives))

    def cd(self):
        return self.number("QEMU CD-ROM")

    def dvd(self):
        # The DVD-ROM that holds a disc: the first QEMU DVD-ROM (the other one is empty).
        return sorted((d["number"], dev) for dev, d in self.drives.items() if d["product"].startswith("QEMU DVD"))[0]

    def empty(self):
        return sorted((d["number"], dev) for dev, d in self.drives.items() if d["product"].startswith("QEMU DVD"))[1]

    def writers(self):
        return [self.number("DVDPLUSR%d" % i) for i in range(1, 5)]

    def status(self, number):
        return self.ok("drutil status -drive " + number).out

    def field(self, status, label):
        m = re.search("^" + re.escape(label) + r"\s+(.*)$", status, re.M)
        return m.group(1) if m else None

    def lock(self, drive_id):
        return self.guest.block_state(drive_id)

    # --- the cases

    def test_01_list_numbers_the_kernels_drives(self):
        self.assertEqual(sorted(self.drives), ["/dev/sr%d" % i for i in range(7)])
        numbers = [self.drives["/dev/sr%d" % i]["number"] for i in range(7)]
        self.assertEqual(numbers, ["1", "2", "3", "4", "5", "6", "7"], self.drives)
        products = sorted(d["product"] for d in self.drives.values())
        self.assertEqual(products, ["DVDPLUSR1", "DVDPLUSR2", "DVDPLUSR3", "DVDPLUSR4", "QEMU CD-ROM",
                                    "QEMU DVD-ROM", "QEMU DVD-ROM"])

    def test_02_status_of_each_medium(self):
        cd_blocks = self.cd_image.stat().st_size // 2048
        number, dev = self.cd()
        s = self.status(number)
        self.assertEqual(self.field(s, "Type:"), "CD-ROM", s)
        self.assertEqual(self.field(s, "Disc:"), "pressed", s)
        self.assertEqual(self.field(s, "Sessions:"), "1", s)
        self.assertIn("(%d blocks)" % cd_blocks, self.field(s, "Space Used:"), s)
        # The same figure as xorriso's own reading of the drive.
        x = self.ok("xorriso -indev %s -toc 2>&1" % dev).out
        self.assertIn("Media blocks : %d readable" % cd_blocks, x)

        number, dev = self.dvd()
        s = self.status(number)
        self.assertEqual(self.field(s, "Type:"), "DVD-ROM", s)
        self.assertEqual(self.field(s, "Disc:"), "pressed", s)
        x = self.ok("xorriso -indev %s -toc 2>&1" % dev).out
        readable = re.search(r"Media blocks :\s+(\d+) readable", x).group(1)
        self.assertIn("(%s blocks)" % readable, self.field(s, "Space Used:"), s + x)

        for (number, dev) in self.writers():  # noqa: B007
            s = self.status(number)
            self.assertEqual(self.field(s, "Type:"), "DVD+R", s)
            self.assertEqual(self.field(s, "Disc:"), "blank", s)
            self.assertEqual(self.field(s, "Sessions:"), "0", s)
            self.assertEqual(self.field(s, "Space Free:"), "4.70 GB (2295104 blocks)", s)
            self.assertTrue(self.field(s, "Speeds:"), s)
            self.assertIsNone(self.field(s, "Test Write:"), s)  # DVD+R takes no test write

        number, dev = self.empty()
        self.assertEqual(self.status(number), "No Media Inserted\n")

    def test_03_looking_at_a_mounted_disc_leaves_it_locked_and_mounted(self):
        number, dev = self.cd()
        self.ok("mount -t iso9660 -o ro %s /mnt" % dev)
        try:
            self.assertTrue(self.lock("cd0")["locked"], "mounting locks the tray")
            s = self.status(number)
            self.assertEqual(self.field(s, "Type:"), "CD-ROM", s)
            self.ok("drutil list")
            state = self.lock("cd0")
            self.assertTrue(state["locked"], "status or list unlocked the tray of a mounted disc")
            self.assertFalse(state["tray_open"])
            self.ok("grep -q ' /mnt iso9660' /proc/mounts && cat /mnt/docs/hello.txt")
        finally:
            self.sh("umount /mnt")

    def test_04_read_unmounts_and_copies_the_disc_byte_for_byte(self):
        number, dev = self.cd()
        self.ok("mount -t iso9660 -o ro %s /mnt" % dev)
        r = self.ok("drutil read /tmp/copy.iso -drive %s" % number)
        self.assertIn("Unmounted", r.out + r.err)
        self.assertNotIn(" /mnt ", self.ok("cat /proc/mounts").out)
        sums = self.ok("md5sum /tmp/copy.iso").out.split()[0]
        self.assertEqual(sums, md5(self.cd_image))
        self.assertFalse(self.lock("cd0")["locked"], "the read left the tray locked")
        self.ok("rm -f /tmp/copy.iso")
        r = self.ok("drutil read -check -drive %s" % self.dvd()[0])
        self.assertIn("Readable sector by sector", r.out)

    def test_05_verify_holds_the_disc_to_its_checksums(self):
        number, dev = self.cd()
        # The checksums of the image as a burn records them: hdiutil burns the same image onto
        # a pseudo-drive in the guest.
        # (The image is not in the guest: it is read from the CD itself first, byte-equal as the
        # case before shows; the pseudo-drive comes after the seven real drives.)
        env = "TARNOVIX_VIRTUAL_DRIVES=stdio:/tmp/pseudo.img"
        self.ok("cat /dev/null > /tmp/pseudo.img")
        self.ok("drutil read /tmp/cd.iso -drive %s" % number)
        self.ok("%s hdiutil burn /tmp/cd.iso -drive 8 -checksums /tmp/cd.sums" % env)
        self.ok("rm -f /tmp/pseudo.img /tmp/cd.iso")
        r = self.ok("drutil verify -checksums /tmp/cd.sums -drive %s" % number)
        self.assertIn("Verified: %d blocks match" % (self.cd_image.stat().st_size // 2048), r.out)
        # Another disc in the drive, one byte apart: the block is named.
        self.guest.monitor("change cd0 %s raw read-only" % self.cd_flipped)
        r = self.sh("drutil verify -checksums /tmp/cd.sums -drive %s" % number)
        self.assertEqual(r.rc, 1, r)
        self.assertIn("block %d differs" % self.flipped_block, r.err)
        self.guest.monitor("change cd0 %s raw read-only" % self.cd_image)
        self.ok("drutil status -drive %s" % number)

    def test_06_tray_eject_and_close(self):
        number, dev = self.cd()
        self.ok("drutil tray eject -drive %s" % number)
        self.assertTrue(self.lock("cd0")["tray_open"])
        self.assertEqual(self.status(number), "No Media Inserted\n")
        self.ok("drutil tray close -drive %s" % number)
        self.assertFalse(self.lock("cd0")["tray_open"])
        self.assertEqual(self.field(self.status(number), "Type:"), "CD-ROM")

    def test_07_a_disc_still_loading_is_waited_for(self):
        # QEMU's ATAPI drive says "medium not present" at the first TEST UNIT READY after a
        # disc change, as some drives do while loading.
        number, dev = self.dvd()
        self.guest.monitor("eject -f dvd0")
        self.guest.monitor("change dvd0 %s raw read-only" % self.dvd_image)
        s = self.status(number)
        self.assertEqual(self.field(s, "Type:"), "DVD-ROM", s)

    def test_08_a_drive_another_program_holds_is_named_busy(self):
        number, dev = self.cd()
        self.ok("hold-device %s > /tmp/hold.out 2>&1 & echo $! > /tmp/hold.pid; sleep 0.3; cat /tmp/hold.out" % dev)
        try:
            before = self.lock("cd0")
            r = self.sh("drutil read /tmp/x.iso -drive %s" % number)
            self.assertEqual(r.rc, 1, r)
            self.assertIn("busy", r.err)
            s = self.status(number)
            self.assertIn("In Use:", s)
            self.assertIn("another program", s)
            self.assertEqual(self.lock("cd0"), before)
            self.ok("test ! -e /tmp/x.iso")
        finally:
            self.sh("kill $(cat /tmp/hold.pid); sleep 0.2")

    def test_09_sigint_during_a_read_leaves_nothing_and_the_drive_free(self):
        number, dev = self.dvd()
        r = self.ok("drutil read /tmp/dvd.iso -drive %s > /tmp/read.out 2> /tmp/read.err & pid=$!; "
                    "for i in $(seq 100); do grep -q 'phase=reading percent' /tmp/read.err && break; sleep 0.1; done; "
                    "kill -INT $pid; wait $pid; echo rc=$?; ls -a /tmp" % number)
        self.assertIn("rc=130", r.out)
        self.assertNotIn("dvd.iso", r.out)
        self.assertFalse(self.lock("dvd0")["locked"])
        self.assertEqual(self.field(self.status(number), "Type:"), "DVD-ROM")

    def test_10_image_burn_on_the_writer_reads_back_byte_equal(self):
        (number, dev) = self.writers()[0]
        self.ok("mkdir -p /tmp/img && head -c 40000000 /dev/urandom > /tmp/img/a.bin && echo one > /tmp/img/b.txt && "
                "xorriso -as mkisofs -quiet -V RIGIMAGE -R -o /tmp/img.iso /tmp/img 2>/dev/null && rm -r /tmp/img")
        # A status while the burn runs must not touch the drive.
        r = self.ok("hdiutil burn /tmp/img.iso -drive %s -checksums /tmp/img.sums > /tmp/burn.out 2> /tmp/burn.err & "
                    "pid=$!; for i in $(seq 300); do grep -q 'phase=writing percent=[1-9]' /tmp/burn.err && break; "
                    "sleep 0.1; done; drutil status -drive %s; wait $pid; echo burn=$?; cat /tmp/burn.out"
                    % (number, number), timeout=600)
        self.assertIn("In Use:", r.out)
        self.assertIn("burn=0", r.out)
        self.assertIn("the disc is closed", r.out)
        size = int(self.ok("stat -c %s /tmp/img.iso").out)
        self.ok("drutil read /tmp/back.iso -drive %s" % number, timeout=600)
        self.ok("cmp -n %d /tmp/back.iso /tmp/img.iso" % size)
        r = self.ok("drutil verify -checksums /tmp/img.sums -drive %s" % number)
        self.assertIn("Verified: %d blocks" % (size // 2048), r.out)
        x = self.ok("xorriso -indev %s -find / -type f 2>/dev/null" % dev).out
        self.assertIn("'/a.bin'", x)
        self.ok("rm -f /tmp/back.iso /tmp/img.iso")

    def test_11_data_burn_on_the_writer_reads_back(self):
        (number, dev) = self.writers()[1]
        self.ok("mkdir -p /tmp/photos/sub && head -c 3000000 /dev/urandom > /tmp/photos/p1.jpg && "
                "echo note > /tmp/photos/sub/n.txt")
        r = self.ok("drutil burn -checksums /tmp/data.sums -folders /tmp/photos -drive %s" % number, timeout=600)
        self.assertIn("Burnt 2 files", r.out)
        self.ok("drutil verify -checksums /tmp/data.sums -drive %s" % number)
        self.ok("rm -rf /tmp/x && mkdir /tmp/x && xorriso -osirrox on -indev %s -extract /photos /tmp/x/photos "
                "2>/dev/null && cmp /tmp/x/photos/p1.jpg /tmp/photos/p1.jpg && cmp /tmp/x/photos/sub/n.txt "
                "/tmp/photos/sub/n.txt" % dev)
        s = self.status(number)
        self.assertEqual(self.field(s, "Sessions:"), "1", s)

    def test_13_a_desktop_user_in_the_group_cdrom_looks_at_drives(self):
        # Device nodes as udev makes them on a desktop: group cdrom may read and write.
        self.ok("chgrp cdrom /dev/sr* /dev/sg* && chmod 660 /dev/sr* /dev/sg*")
        number, dev = self.cd()
        r = self.ok("su user -c 'drutil status -drive %s'" % number)
        self.assertEqual(self.field(r.out, "Type:"), "CD-ROM", r)
        number, dev = self.writers()[0]
        r = self.ok("su user -c 'drutil status -drive %s'" % number)
        self.assertIn(self.field(r.out, "Type:"), ["DVD+R", "DVD-ROM"], r)  # DVD-ROM once written
        r = self.ok("su user -c 'drutil list'")
        self.assertEqual(len(r.out.splitlines()), 8, r)
        # And burns: libburn opens the device for writing, which the group allows.
        number, dev = self.writers()[3]
        self.ok("mkdir -p /tmp/mine && echo mine > /tmp/mine/m.txt && chmod -R a+rX /tmp/mine")
        r = self.ok("su user -c 'drutil burn -folders /tmp/mine -drive %s'" % number)
        self.assertIn("Burnt 1 file", r.out)
        self.ok("xorriso -osirrox on -indev %s -extract /mine/m.txt /tmp/m.txt 2>/dev/null && "
                "cmp /tmp/m.txt /tmp/mine/m.txt" % dev)
        # Without the group: told how to get it.
        self.ok("chmod 600 /dev/sr0")
        r = self.sh("su user -c 'drutil status -drive %s'" % self.cd()[0])
        self.assertEqual(r.rc, 1, r)
        self.assertIn("join the group cdrom", r.err)
        self.ok("chmod 660 /dev/sr0")

    def test_14_a_mounted_disc_is_unmounted_only_to_be_used(self):
        number, dev = self.cd()
        self.ok("mount -t iso9660 -o ro %s /mnt" % dev)
        try:
            r = self.ok("drutil read -check -drive %s" % number)
            self.assertIn("Readable sector by sector", r.out)
            # Refused for what the disc is, said with the disc still mounted.
            r = self.sh("mkdir -p /tmp/n && echo n > /tmp/n/n.txt && drutil burn -folders /tmp/n -drive %s" % number)
            self.assertEqual(r.rc, 1, r)
            self.assertIn("is a pressed disc", r.err)
            r = self.sh("drutil erase quick -drive %s" % number)
            self.assertEqual(r.rc, 1, r)
            self.assertIn("cannot be erased", r.err)
            r = self.sh("hdiutil burn /tmp/n/n.txt -drive %s" % number)
            self.assertEqual(r.rc, 1, r)
            self.ok("grep -q ' /mnt iso9660' /proc/mounts && cat /mnt/docs/hello.txt")
            self.assertTrue(self.lock("cd0")["locked"], "looking at the mounted disc unlocked its tray")
        finally:
            self.sh("umount /mnt")

    def test_12_a_session_left_open(self):
        # tgt's DVD+R turns into a DVD-ROM at the first CLOSE TRACK, which libburn sends at the
        # end of every session: the session reads back, a second one finds a pressed disc.
        (number, dev) = self.writers()[2]
        self.ok("mkdir -p /tmp/first && echo first > /tmp/first/one.txt")
        r = self.ok("drutil burn -appendable -folders /tmp/first -drive %s" % number)
        self.assertIn("the disc stays open for more sessions", r.out)
        self.ok("xorriso -osirrox on -indev %s -extract /first/one.txt /tmp/one.txt 2>/dev/null && "
                "cmp /tmp/one.txt /tmp/first/one.txt" % dev)
        r = self.sh("drutil burn -appendable -folders /tmp/first -drive %s" % number)
        self.assertEqual(r.rc, 1, r)
        self.assertIn("is a pressed disc", r.err)


def main():
    global BUILD
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    args, rest = parser.parse_known_args()
    BUILD = os.path.abspath(args.build)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
