/*
 * Starts an outside program with fork and execv, no shell, with its standard output and standard
 * error on separate pipes. It reads both pipes to end of file, then waits for the child to get its
 * exit code. MutagenAvailable probes python3 through it, and Lines splits its output.
 */
#include "tests/tags/Processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace tagtest {

namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

}  // namespace

ProcessResult RunProgram(const std::vector<std::string>& command) {
    ProcessResult result;
    int pipeFds[2];
    int errorFds[2];
    // If either pipe fails, the result keeps exitCode -1 and empty output.
    if (pipe(pipeFds) != 0) return result;
    if (pipe(errorFds) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(errorFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(errorFds[0]);
        close(errorFds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // execv does no PATH search, so argv[0] must be a full path. Exit code 127 marks a program
        // that could not be started.
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    close(errorFds[1]);
    // The programs write little to standard error: it fits the pipe while
    // standard output is read to its end.
    result.output = ReadAll(pipeFds[0]);
    result.errors = ReadAll(errorFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, not by exit, reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool MutagenAvailable() {
    if (access("/usr/bin/python3", X_OK) != 0) return false;
    return RunProgram({"/usr/bin/python3", "-c", "import mutagen.id3"}).exitCode == 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace tagtest
