// `hvk` as started: a small static program that blocks SIGINT and SIGTERM before anything else and
// then executes the real program beside it in the same process. A dynamically linked program can
// take no signal while the loader maps its libraries; the blocked mask and any signal already
// pending survive the exec, and the program receives them once its own code runs.
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#ifndef HVK_LAUNCHED_PROGRAM
#error "HVK_LAUNCHED_PROGRAM names the program beside the launcher, e.g. \"hvk-program\""
#endif

// SIGINT and SIGTERM as the kernel's signal set: bits (signal - 1).
const unsigned long hvkLauncherShutdownSignals = (1UL << (SIGINT - 1)) | (1UL << (SIGTERM - 1));

// The entry point (-e hvk_launcher_entry): blocks the signals with one system call before the C
// library starts, then continues at the usual entry with the registers and stack the kernel gave.
#if defined(__x86_64__)
__asm__(".text\n"
        ".globl hvk_launcher_entry\n"
        ".type hvk_launcher_entry, @function\n"
        "hvk_launcher_entry:\n"
        "    mov %rdx, %r12\n"
        "    mov $14, %eax\n" // rt_sigprocmask(SIG_BLOCK, &set, NULL, sizeof set)
        "    xor %edi, %edi\n"
        "    lea hvkLauncherShutdownSignals(%rip), %rsi\n"
        "    xor %edx, %edx\n"
        "    mov $8, %r10d\n"
        "    syscall\n"
        "    mov %r12, %rdx\n"
        "    jmp _start\n");
#elif defined(__aarch64__)
__asm__(".text\n"
        ".globl hvk_launcher_entry\n"
        ".type hvk_launcher_entry, %function\n"
        "hvk_launcher_entry:\n"
        "    mov x19, x0\n"
        "    mov x8, #135\n" // rt_sigprocmask(SIG_BLOCK, &set, NULL, sizeof set)
        "    mov x0, #0\n"
        "    adrp x1, hvkLauncherShutdownSignals\n"
        "    add x1, x1, :lo12:hvkLauncherShutdownSignals\n"
        "    mov x2, #0\n"
        "    mov x3, #8\n"
        "    svc #0\n"
        "    mov x0, x19\n"
        "    b _start\n");
#endif

int main(int argc, char** argv, char** envp) {
    (void)argc;
    // Where the entry point could not block them (another architecture), as the first act here.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, NULL);

    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) {
        fprintf(stderr, "hvk: cannot find the launcher's own folder (/proc/self/exe: %s)\n", strerror(errno));
        return 127;
    }
    program[length] = '\0';
    char* slash = strrchr(program, '/');
    const size_t folder = slash ? (size_t)(slash - program) + 1 : 0;
    if (folder + sizeof HVK_LAUNCHED_PROGRAM > sizeof program) {
        fprintf(stderr, "hvk: the launcher's folder name is too long: %s\n", program);
        return 127;
    }
    memcpy(program + folder, HVK_LAUNCHED_PROGRAM, sizeof HVK_LAUNCHED_PROGRAM);
    execve(program, argv, envp);
    fprintf(stderr, "hvk: cannot start the program %s: %s\n", program, strerror(errno));
    return 127;
}
