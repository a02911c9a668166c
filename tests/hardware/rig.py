"""A small Linux guest under QEMU with real sr devices, for running drutil and hdiutil against
emulated drives through the kernel's sr/sg layer, as on a desktop.

The guest is a Debian kernel (unpacked from its package, never installed) and an initramfs of
busybox, our utilities, xorriso and sg3-utils with the libraries they link. Its drives:
  - a SCSI CD-ROM (QEMU scsi-cd on virtio-scsi) holding an ISO image,
  - an ATAPI DVD-ROM (QEMU ide-cd on the q35 machine's AHCI controller) holding a larger one,
  - a DVD+R writer: Debian's tgt emulating an MMC drive over iSCSI, handed to the guest by
    QEMU's iSCSI initiator as a passthrough SCSI device (scsi-generic).
The host sends shell commands over a virtio serial port and gets their output and exit status
back; it reads and changes the emulated drives' state through QEMU's monitor (QMP).
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import time
from pathlib import Path

KERNEL_PACKAGE_META = "linux-image-amd64"
# What the guest needs of the kernel: the drives' buses, the sr and sg drivers, ISO 9660 for
# mounting a disc, and the virtio console the commands come over.
GUEST_MODULES = ["virtio_pci", "virtio_scsi", "virtio_console", "ahci", "sr_mod", "sg", "isofs"]
HELPERS = ["hold-device", "time-runs"]
GUEST_PROGRAMS = ["xorriso", "sg_raw", "sg_inq", "sg_turs", "sg_modes"]
PACKAGES = [
    "qemu-system-x86",
    "qemu-block-extra",  # QEMU's iSCSI initiator (libiscsi)
    "busybox-static",
    "kmod",
    "cpio",
    "sg3-utils",
    "xorriso",
    "dpkg-dev",  # dpkg-source: unpacking Debian's tgt source
    "build-essential",
]
TGT_SOURCE_PACKAGE = "tgt"
IQN = "iqn.2026-12.io.github.quillanbrook.tarnovix:rig-writer"


class RigError(RuntimeError):
    pass


def log(*args):
    print("rig:", *args, file=sys.stderr, flush=True)


def missing_packages():
    missing = []
    for package in PACKAGES:
        r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True, text=True)
        if "install ok installed" not in r.stdout:
            missing.append(package)
    return missing


def require_packages():
    """The rig's packages are part of the test set-up: without them the rig fails, loudly."""
    missing = missing_packages()
    if missing:
        raise RigError("the rig needs the Debian packages " + " ".join(missing) +
                       " (scripts/install-deps.sh installs them)")


def run(cmd, **kw):
    kw.setdefault("check", True)
    return subprocess.run(cmd, **kw)


class GuestImage:
    """The kernel and the initramfs, built once into a cache folder (the kernel package is
    downloaded once; the initramfs is rebuilt whenever a utility is newer than it)."""

    def __init__(self, cache: Path, resources: Path, extra_files=None):
        self.cache = cache
        self.resources = resources
        self.extra_files = extra_files or {}
        self.cache.mkdir(parents=True, exist_ok=True)

    def kernel_version(self):
        out = run(["apt-cache", "depends", KERNEL_PACKAGE_META], capture_output=True, text=True).stdout
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("Depends: linux-image-"):
                return line.split("linux-image-", 1)[1]
        raise RigError("apt-cache names no kernel package for " + KERNEL_PACKAGE_META)

    def kernel(self):
        """(vmlinuz, modules folder, version): the newest Debian kernel, unpacked."""
        done = sorted(self.cache.glob("kernel-*/.unpacked"))
        if done:
            root = done[-1].parent
            version = root.name[len("kernel-"):]
        else:
            version = self.kernel_version()
            root = self.cache / ("kernel-" + version)
            debs = self.cache / "debs"
            debs.mkdir(exist_ok=True)
            if not list(debs.glob("linux-image-%s_*.deb" % version)):
                log("downloading linux-image-" + version)
                run(["apt-get", "download", "linux-image-" + version], cwd=debs,
                    stdout=subprocess.DEVNULL)
            deb = sorted(debs.glob("linux-image-%s_*.deb" % version))[-1]
            if root.exists():
                shutil.rmtree(root)
            run(["dpkg-deb", "-x", str(deb), str(root)])
            run(["depmod", "-b", str(root), version])
            (root / ".unpacked").touch()
        vmlinuz = root / "boot" / ("vmlinuz-" + version)
        return vmlinuz, root, version

    def initramfs(self):
        vmlinuz, kroot, version = self.kernel()
        out = self.cache / "initramfs.gz"
        inputs = [self.resources / "drutil", self.resources / "hdiutil",
                  Path(__file__), Path(__file__).parent / "guest-init.sh"] + [Path(__file__).parent / (h + ".c") for h in HELPERS] + [Path(p) for p in self.extra_files.values()]
        if out.exists() and all(p.stat().st_mtime < out.stat().st_mtime for p in inputs):
            return vmlinuz, out
        log("building the guest's initramfs")
        tree = self.cache / "initramfs"
        if tree.exists():
            shutil.rmtree(tree)
        for d in ["bin", "sbin", "etc", "proc", "sys", "dev", "tmp", "root", "mnt", "run", "usr/bin", "lib64",
                  "opt/tarnovix"]:
            (tree / d).mkdir(parents=True, exist_ok=True)
        shutil.copy2("/bin/busybox", tree / "bin" / "busybox")
        for applet in run([str(tree / "bin" / "busybox"), "--list"], capture_output=True,
                          text=True).stdout.split():
            link = tree / "bin" / applet
            if not link.exists():
                link.symlink_to("busybox")
        # Small helpers of the rig's own, static: a second program holding a device, a timer.
        for name in HELPERS:
            helper = self.cache / name
            run(["cc", "-O2", "-static", "-o", str(helper), str(Path(__file__).parent / (name + ".c"))])
            shutil.copy2(helper, tree / "usr" / "bin" / name)
        programs = [self.resources / "drutil", self.resources / "hdiutil"]
        programs += [Path(shutil.which(p)) for p in GUEST_PROGRAMS]
        for p in programs:
            target = tree / "opt" / "tarnovix" / p.name if p.parent == self.resources else tree / "usr" / "bin" / p.name
            shutil.copy2(p, target)
            self._copy_libraries(p, tree)
        for name, path in self.extra_files.items():
            target = tree / name.lstrip("/")
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(path, target)
        # The utilities where the application keeps them, and on PATH.
        for p in ["drutil", "hdiutil"]:
            (tree / "bin" / p).unlink(missing_ok=True)
            (tree / "bin" / p).symlink_to("/opt/tarnovix/" + p)
        # What libisofs needs of the C library for Joliet names (iconv to UTF-16) and a UTF-8
        # locale, as every desktop has them.
        for extra in ["/usr/lib/x86_64-linux-gnu/gconv", "/usr/lib/locale/C.utf8"]:
            if Path(extra).exists():
                shutil.copytree(extra, tree / extra.lstrip("/"), symlinks=True, dirs_exist_ok=True)
        self._copy_modules(kroot, version, tree)
        shutil.copy2(Path(__file__).parent / "guest-init.sh", tree / "init")
        (tree / "etc" / "rig-modules").write_text("\n".join(GUEST_MODULES) + "\n")
        # A desktop user, in the group that may use optical drives.
        (tree / "etc" / "passwd").write_text("root:x:0:0:root:/root:/bin/sh\nuser:x:1000:1000::/tmp:/bin/sh\n")
        (tree / "etc" / "group").write_text("root:x:0:\ncdrom:x:24:user\nuser:x:1000:\n")
        (tree / "etc" / "mtab").symlink_to("/proc/mounts")
        files = run(["find", "."], cwd=tree, capture_output=True).stdout
        tmp = out.with_suffix(".tmp")
        with open(tmp, "wb") as f:
            cpio = subprocess.Popen(["cpio", "-o", "-H", "newc", "--quiet"], cwd=tree, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE)
            gz = subprocess.Popen(["gzip", "-1"], stdin=cpio.stdout, stdout=f)
            cpio.stdout.close()
            cpio.communicate(files)
            if gz.wait() != 0 or cpio.returncode != 0:
                raise RigError("cannot pack the initramfs")
        tmp.rename(out)
        return vmlinuz, out

    @staticmethod
    def _copy_libraries(program: Path, tree: Path):
        out = run(["ldd", str(program)], capture_output=True, text=True, check=False).stdout
        for line in out.splitlines():
            parts = line.split()
            path = None
            if "=>" in parts:
                i = parts.index("=>")
                if i + 1 < len(parts) and parts[i + 1].startswith("/"):
                    path = parts[i + 1]
            elif parts and parts[0].startswith("/"):
                path = parts[0]
            if not path:
                continue
            real = Path(path)
            target = tree / real.relative_to("/")
            if not target.exists():
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(real.resolve(), target)

    @staticmethod
    def _copy_modules(kroot: Path, version: str, tree: Path):
        mods = tree / "lib" / "modules" / version
        mods.mkdir(parents=True, exist_ok=True)
        wanted = set()
        for m in GUEST_MODULES:
            out = run(["modprobe", "-d", str(kroot), "-S", version, "--show-depends", m], capture_output=True,
                      text=True).stdout
            for line in out.splitlines():
                if line.startswith("insmod "):
                    wanted.add(Path(line.split()[1]))
        base = kroot / "lib" / "modules" / version
        for ko in wanted:
            rel = ko.relative_to(base)
            (mods / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(ko, mods / rel)
        for f in ["modules.order", "modules.builtin", "modules.builtin.modinfo"]:
            if (base / f).exists():
                shutil.copy2(base / f, mods / f)
        run(["depmod", "-b", str(tree), version])


def build_tgt(cache: Path) -> Path:
    """Debian's tgt, built from its source package with our patches (tgt-patches/): its MMC
    emulation refuses RESERVE TRACK and cuts its READ TOC answer short, both of which libburn
    needs for a DVD+R. The source comes through a list of its own (deb-src lines made from the
    machine's deb lines), so the machine's apt configuration is left as it is. Returns the
    folder holding tgtd, tgtadm and tgtimg."""
    patches = sorted((Path(__file__).parent / "tgt-patches").glob("*.patch"))
    stamp_text = "\n".join(p.name + " " + str(p.stat().st_mtime_ns) for p in patches)
    out = cache / "tgt"
    stamp = out / ".built"
    if stamp.exists() and stamp.read_text() == stamp_text and (out / "tgtd").exists():
        return out
    apt = cache / "apt"
    parts = apt / "sources.list.d"
    parts.mkdir(parents=True, exist_ok=True)
    (apt / "lists" / "partial").mkdir(parents=True, exist_ok=True)
    (apt / "cache" / "archives" / "partial").mkdir(parents=True, exist_ok=True)
    for old in parts.glob("*"):
        old.unlink()
    n = 0
    for f in sorted(Path("/etc/apt/sources.list.d").glob("*.sources")):
        text = f.read_text()
        if "Types:" in text:
            n += 1
            (parts / ("src-%d.sources" % n)).write_text(
                "\n".join("Types: deb-src" if line.startswith("Types:") and "deb" in line.split()[1:] else line
                          for line in text.splitlines()) + "\n")
    one_line = []
    for f in [Path("/etc/apt/sources.list")] + sorted(Path("/etc/apt/sources.list.d").glob("*.list")):
        if f.exists():
            one_line += ["deb-src " + line.strip()[4:] for line in f.read_text().splitlines()
                         if line.strip().startswith("deb ")]
    if one_line:
        (parts / "src.list").write_text("\n".join(one_line) + "\n")
    options = ["-o", "APT::Sandbox::User=root", "-o", "Dir::Etc::sourcelist=/dev/null", "-o", "Dir::Etc::sourceparts=" + str(parts),
               "-o", "Dir::State::lists=" + str(apt / "lists"), "-o", "Dir::Cache=" + str(apt / "cache"),
               "-o", "Debug::NoLocking=1"]
    src = cache / "tgt-src"
    if src.exists():
        shutil.rmtree(src)
    src.mkdir()
    log("fetching Debian's tgt source")
    run(["apt-get", "-q"] + options + ["update"], stdout=subprocess.DEVNULL)
    run(["apt-get", "-q"] + options + ["source", "--download-only", TGT_SOURCE_PACKAGE], cwd=src,
        stdout=subprocess.DEVNULL)
    dsc = sorted(src.glob("tgt_*.dsc"))
    if not dsc:
        raise RigError("apt-get source brought no tgt .dsc")
    run(["dpkg-source", "--no-check", "-x", dsc[-1].name, "tree"], cwd=src, stdout=subprocess.DEVNULL)
    tree = src / "tree"
    for p in patches:
        r = run(["patch", "-p1", "--forward", "-i", str(p)], cwd=tree, capture_output=True, text=True, check=False)
        if r.returncode != 0:
            raise RigError("patch %s does not apply to Debian's tgt:\n%s%s" % (p.name, r.stdout, r.stderr))
    log("building tgt")
    run(["make", "-C", "usr", "-j%d" % (os.cpu_count() or 2), "tgtd", "tgtadm", "tgtimg",
         "ISCSI_RDMA=", "CEPH_RBD=", "GLFS_BD=", "SD_NOTIFY="],
        cwd=tree, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    out.mkdir(exist_ok=True)
    for b in ["tgtd", "tgtadm", "tgtimg"]:
        shutil.copy2(tree / "usr" / b, out / b)
    stamp.write_text(stamp_text)
    return out


class Writer:
    """tgtd serving one MMC LUN (a blank DVD+R by tgtimg) over iSCSI on loopback."""

    def __init__(self, work: Path, port: int, control_port: int, tgt_bin: Path, luns=1, debug=False):
        self.work = work
        self.bin = tgt_bin
        self.port = port
        self.control_port = control_port
        self.debug = debug
        self.proc = None
        self.media = [work / ("writer%d-dvd+r.img" % lun) for lun in range(1, luns + 1)]

    def tgtadm(self, *args):
        return run([str(self.bin / "tgtadm"), "-C", str(self.control_port), "--lld", "iscsi"] + list(args),
                   capture_output=True, text=True)

    def start(self):
        Path("/var/run/tgtd").mkdir(parents=True, exist_ok=True)
        for medium in self.media:
            medium.unlink(missing_ok=True)
            run([str(self.bin / "tgtimg"), "--op", "new", "--device-type", "cd", "--type", "dvd+r", "--file",
                 str(medium)], capture_output=True)
        self.logfile = open(self.work / "tgtd.log", "w")
        cmd = [str(self.bin / "tgtd"), "-f", "-C", str(self.control_port), "--iscsi", "portal=127.0.0.1:%d" % self.port]
        if self.debug:
            cmd += ["-d", "1"]
        self.proc = subprocess.Popen(cmd, stdout=self.logfile, stderr=subprocess.STDOUT)
        for _ in range(100):
            probe = subprocess.run([str(self.bin / "tgtadm"), "-C", str(self.control_port), "--lld", "iscsi", "--mode", "target",
                                    "--op", "show"], capture_output=True)
            if probe.returncode == 0:
                break
            if self.proc.poll() is not None:
                raise RigError("tgtd ended at once: " + (self.work / "tgtd.log").read_text())
            time.sleep(0.1)
        self.tgtadm("--mode", "target", "--op", "new", "--tid", "1", "-T", IQN)
        for lun, medium in enumerate(self.media, start=1):
            self.tgtadm("--mode", "logicalunit", "--op", "new", "--tid", "1", "--lun", str(lun), "-b", str(medium),
                        "--device-type=cd")
            self.tgtadm("--mode", "logicalunit", "--op", "update", "--tid", "1", "--lun", str(lun), "--params",
                        "vendor_id=TGT,product_id=DVDPLUSR%d,product_rev=0100,removable=1" % lun)
        self.tgtadm("--mode", "target", "--op", "bind", "--tid", "1", "-I", "ALL")

    def urls(self):
        return ["iscsi://127.0.0.1:%d/%s/%d" % (self.port, IQN, lun) for lun in range(1, len(self.media) + 1)]

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if getattr(self, "logfile", None):
            self.logfile.close()


class CommandResult:
    def __init__(self, rc, out, err):
        self.rc = rc
        self.out = out
        self.err = err

    def __repr__(self):
        return "rc=%d\n--- stdout\n%s--- stderr\n%s" % (self.rc, self.out, self.err)


class Guest:
    def __init__(self, work: Path, vmlinuz: Path, initramfs: Path, drives, writer_urls=(), memory=1024):
        """drives: [(id, image or None for an empty drive, kind)] with kind "scsi-cd" or "ide-cd";
        writer_urls: iSCSI LUNs handed to the guest as passthrough SCSI devices."""
        self.work = work
        self.vmlinuz = vmlinuz
        self.initramfs = initramfs
        self.drives = drives
        self.writer_urls = list(writer_urls)
        self.memory = memory
        self.proc = None
        self.ctl = None
        self.qmp = None
        self.next_id = 0
        self.buffer = b""

    def start(self, boot_timeout=240):
        ctl_path = self.work / "ctl.sock"
        qmp_path = self.work / "qmp.sock"
        for p in (ctl_path, qmp_path):
            p.unlink(missing_ok=True)
        count = len(self.drives) + len(self.writer_urls)
        (self.work / "console.log").unlink(missing_ok=True)
        cmd = ["qemu-system-x86_64", "-machine", "q35,accel=tcg", "-cpu", "max", "-m", str(self.memory),
               "-smp", "2", "-kernel", str(self.vmlinuz), "-initrd", str(self.initramfs),
               "-append", "console=ttyS0 panic=-1 quiet rig.drives=%d" % count,
               "-display", "none", "-no-reboot", "-nodefaults",
               "-serial", "file:" + str(self.work / "console.log"),
               "-chardev", "socket,id=qmp,path=%s,server=on,wait=off" % qmp_path,
               "-mon", "chardev=qmp,mode=control",
               "-device", "virtio-serial-pci,id=vser0",
               "-chardev", "socket,id=ctl,path=%s,server=on,wait=off" % ctl_path,
               "-device", "virtserialport,chardev=ctl,name=rig",
               "-device", "virtio-scsi-pci,id=scsi0"]
        ide_port = 1
        for drive_id, image, kind in self.drives:
            medium = ",file=%s,format=raw,readonly=on" % image if image else ""
            cmd += ["-drive", "if=none,id=%s,media=cdrom%s" % (drive_id, medium)]
            if kind == "scsi-cd":
                cmd += ["-device", "scsi-cd,drive=%s,bus=scsi0.0,id=dev-%s" % (drive_id, drive_id)]
            else:
                cmd += ["-device", "ide-cd,drive=%s,bus=ide.%d,id=dev-%s" % (drive_id, ide_port, drive_id)]
                ide_port += 1
        for i, url in enumerate(self.writer_urls):
            cmd += ["-drive", "if=none,id=writer%d,file=%s,format=raw" % (i + 1, url),
                    "-device", "scsi-generic,drive=writer%d,bus=scsi0.0,id=dev-writer%d" % (i + 1, i + 1)]
        self.qemu_log = open(self.work / "qemu.log", "w")
        self.proc = subprocess.Popen(cmd, stdout=self.qemu_log, stderr=subprocess.STDOUT)
        self.qmp = self._connect(qmp_path)
        self.qmp.settimeout(30)
        self._qmp_read()  # greeting
        self.qmp_command("qmp_capabilities")
        self.ctl = self._connect(ctl_path)
        deadline = time.monotonic() + boot_timeout
        while time.monotonic() < deadline:
            text = self.console()
            if "RIG-READY" in text:
                return
            if "RIG-FATAL" in text or "Kernel panic" in text:
                break
            if self.proc.poll() is not None:
                break
            time.sleep(0.5)
        raise RigError("the guest did not come up; its console:\n" + self.console()[-4000:] +
                       "\nqemu:\n" + (self.work / "qemu.log").read_text()[-2000:])

    def _connect(self, path: Path):
        for _ in range(200):
            if path.exists():
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                try:
                    s.connect(str(path))
                    return s
                except OSError:
                    s.close()
            if self.proc.poll() is not None:
                raise RigError("QEMU ended at once:\n" + (self.work / "qemu.log").read_text())
            time.sleep(0.05)
        raise RigError("QEMU's socket %s did not appear" % path)

    def console(self):
        try:
            return (self.work / "console.log").read_text(errors="replace")
        except FileNotFoundError:
            return ""

    # --- the monitor

    def _qmp_read(self):
        data = b""
        while not data.endswith(b"\n"):
            chunk = self.qmp.recv(65536)
            if not chunk:
                raise RigError("QEMU's monitor closed")
            data += chunk
        return [json.loads(line) for line in data.decode().splitlines() if line.strip()]

    def qmp_command(self, name, **arguments):
        msg = {"execute": name}
        if arguments:
            msg["arguments"] = arguments
        self.qmp.sendall((json.dumps(msg) + "\n").encode())
        while True:
            for reply in self._qmp_read():
                if "return" in reply:
                    return reply["return"]
                if "error" in reply:
                    raise RigError("QMP %s: %s" % (name, reply["error"]))

    def monitor(self, line):
        return self.qmp_command("human-monitor-command", **{"command-line": line})

    def block_state(self, drive_id):
        """{'locked': bool, 'tray_open': bool, 'inserted': bool} of an emulated drive."""
        for dev in self.qmp_command("query-block"):
            if dev.get("device") == drive_id or dev.get("qdev", "").endswith(drive_id):
                return {"locked": bool(dev.get("locked")), "tray_open": bool(dev.get("tray_open")),
                        "inserted": "inserted" in dev}
        raise RigError("QEMU knows no drive " + drive_id)

    # --- commands in the guest

    def sh(self, command, timeout=120):
        """Runs a shell command in the guest; returns its exit status and output."""
        self.next_id += 1
        ident = str(self.next_id)
        self.ctl.sendall(("%s %s\n" % (ident, base64.b64encode(command.encode()).decode())).encode())
        self.ctl.settimeout(5)
        deadline = time.monotonic() + timeout
        end_marker = ("@@END %s " % ident).encode()
        while True:
            i = self.buffer.find(end_marker)
            if i >= 0:
                j = self.buffer.find(b"\n", i)
                if j >= 0:
                    break
            if time.monotonic() > deadline:
                raise RigError("the guest's command did not end within %d s: %s\nconsole:\n%s" %
                               (timeout, command, self.console()[-3000:]))
            try:
                chunk = self.ctl.recv(65536)
            except socket.timeout:
                if self.proc.poll() is not None:
                    raise RigError("the guest stopped during: " + command + "\n" + self.console()[-3000:])
                continue
            if not chunk:
                raise RigError("the guest closed its port during: " + command + "\n" + self.console()[-3000:])
            self.buffer += chunk
        text = self.buffer[:j + 1].decode()
        self.buffer = self.buffer[j + 1:]
        out_at = text.index("@@OUT %s\n" % ident)
        err_at = text.index("@@ERR %s\n" % ident)
        end_at = text.index("@@END %s " % ident)
        out = base64.b64decode("".join(text[out_at:err_at].splitlines()[1:]))
        err = base64.b64decode("".join(text[err_at:end_at].splitlines()[1:]))
        rc = int(text[end_at:].split()[2])
        return CommandResult(rc, out.decode(errors="replace"), err.decode(errors="replace"))

    def stop(self):
        if self.ctl:
            try:
                self.ctl.sendall(b"quit x\n")
            except OSError:
                pass
        if self.proc:
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for s in (self.ctl, self.qmp):
            if s:
                s.close()
        if getattr(self, "qemu_log", None):
            self.qemu_log.close()


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port
